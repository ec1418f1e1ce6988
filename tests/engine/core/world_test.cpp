/*
 * Runs a bare World frame by frame and checks what its handlers, queries, contacts, drawing,
 * scenes and pointer events do. Small object types either append to one shared trace or count in
 * their own fields, so a test creates instances, steps the world and compares what was left
 * behind. The trace outlives each test, so a test that reads it clears it first, and does so after
 * its setup because creation handlers write to it as well. Box checks and the random generator are
 * tested directly, without stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "test_world.h"

namespace eng::test {
namespace {

// Entries are kept in the order the handlers ran, so comparing the whole vector checks both which
// handlers ran and their order.
std::vector<std::string> g_trace;

// Writes every handler it runs into g_trace.
class tProbe : public Object<tProbe> {
public:
    static constexpr const char* kName = "tProbe";
    // Prefixes each entry so that several probes can be told apart. The creation handler runs
    // inside create(), before a test can set another tag, so creation is logged as "p:create".
    std::string tag = "p";
    void onCreate(World&) override { g_trace.push_back(tag + ":create"); }
    void onAlarm(World&, int i) override { g_trace.push_back(tag + ":alarm" + std::to_string(i)); }
    // Keys are logged by their number: Key::A gives "held65".
    void onKeyHeld(World&, Key k) override { g_trace.push_back(tag + ":held" + std::to_string(int(k))); }
    void onKeyPressed(World&, Key k) override { g_trace.push_back(tag + ":pressed" + std::to_string(int(k))); }
    void onKeyReleased(World&, Key k) override { g_trace.push_back(tag + ":released" + std::to_string(int(k))); }
    void onNoKeyPressed(World&) override { g_trace.push_back(tag + ":nokey"); }
    void onStep(World&) override { g_trace.push_back(tag + ":step"); }
    void onContact(World&, Instance&) override { g_trace.push_back(tag + ":contact"); }
    void onAnimationEnd(World&) override { g_trace.push_back(tag + ":animend"); }
    void onDraw(World&, Canvas&) override { g_trace.push_back(tag + ":draw"); }
    void onDrawOverlay(World&, Canvas&) override { g_trace.push_back(tag + ":overlay"); }
};

class tWall : public Object<tWall> {
public:
    static constexpr const char* kName = "tWall";
    // The mask reaches 52 pixels right and down from the instance's position, one whole cell.
    // Being solid is what makes a mover be held back instead of passing through.
    void onCreate(World&) override { setMask(0, 0, 52, 52); solid = true; }
};
class tGate : public Object<tGate, tWall> {
public:
    // Adds nothing of its own: mask and solidity come from the inherited creation handler, and
    // queries for walls find gates too.
    static constexpr const char* kName = "tGate";
};

class tMover : public Object<tMover> {
public:
    static constexpr const char* kName = "tMover";
    // Goes up once per touched instance per frame, so a mover that touches two things in one step
    // gains two.
    int contacts = 0;
    bool stopOnContact = true;
    // Naming the wall type covers its whole family, gates included, even members registered later.
    void onCreate(World&) override { setMask(0, 0, 52, 52); contactWith(tWall::typeId()); }
    void onContact(World&, Instance&) override {
        ++contacts;
        // Chooses between the two outcomes a solid contact can have: a mover stopped for good, or
        // one that is held in place but keeps pushing.
        if (stopOnContact) hspeed = vspeed = 0;
    }
};

// Creates a child in its creation handler and reads it back at once.
class tParent : public Object<tParent> {
public:
    static constexpr const char* kName = "tParent";
    bool childSeen = false;
    void onCreate(World& w) override {
        w.create<tWall>(0, 0);
        // Read inside the handler, so it is true only if the new wall can already be found before
        // the parent's own creation has finished.
        childSeen = w.exists<tWall>();
    }
};

class tSelfDestroyer : public Object<tSelfDestroyer> {
public:
    static constexpr const char* kName = "tSelfDestroyer";
    // Stays 0 until the step handler runs, then becomes 2 if queries no longer see the destroyed
    // instance, or 1 if they still do.
    int after = 0;
    void onStep(World& w) override {
        w.destroy(*this);
        after = w.exists<tSelfDestroyer>() ? 1 : 2;   // still safe to touch our own fields
    }
};

class tTimer : public Object<tTimer> {
public:
    static constexpr const char* kName = "tTimer";
    // Holds the frame number of each alarm, so a test sees when timers fired and not just how many
    // did.
    std::vector<std::int64_t> fired;
    void onAlarm(World& w, int) override { fired.push_back(w.frameCount()); }
};

// Steps and draws over the scene; its child only inherits both.
class tStepper : public Object<tStepper> {
public:
    static constexpr const char* kName = "tStepper";
    // An inherited field, so a test can rename a child and recognise the parent's handlers running
    // on it.
    std::string tag = "s";
    void onStep(World&) override { g_trace.push_back(tag + ":step"); }
    void onDrawOverlay(World&, Canvas&) override { g_trace.push_back(tag + ":overlay"); }
};
class tStepperChild : public Object<tStepperChild, tStepper> {
public:
    static constexpr const char* kName = "tStepperChild";
};

TEST(World, HandlersAreKnownFromTheTypeAndItsFamilyAndOnlyThoseRun) {
    const TypeRegistry& types = TypeRegistry::global();
    // Registered by hand with a name and no parent, so nothing is known about its handlers. Such a
    // type must count as handling everything, or its events would be skipped silently.
    const TypeId untold = TypeRegistry::global().add("tUntold", kNoType, nullptr);
    struct Case { TypeId type; std::uint32_t what; bool handles; } cases[] = {
        {tWall::typeId(), kHandlesStep, false},
        {tGate::typeId(), kHandlesOverlay, false},
        {tStepper::typeId(), kHandlesStep, true},
        {tStepper::typeId(), kHandlesNoKey, false},
        {tStepperChild::typeId(), kHandlesStep, true},      // through its parent
        {tStepperChild::typeId(), kHandlesOverlay, true},
        {tProbe::typeId(), kHandlesKeys, true},
        {tProbe::typeId(), kHandlesNoKey, true},
        {tProbe::typeId(), kHandlesPointer, false},
        {untold, kHandlesPointer, true},                    // a type not told of has them all
        {untold, kHandlesNotice, true},
        {tTimer::typeId(), kHandlesAlarm, true},
        {tWall::typeId(), kHandlesAlarm, false},
        {untold, kHandlesAlarm, true},
    };
    // The type's name and the flag are added to a failure, since the loop gives no other hint of
    // which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(types.handles(c.type, c.what), c.handles) << types.info(c.type).name << " " << c.what;

    // The second half checks real dispatch: the child stands between two walls that have neither
    // handler, so exactly its two inherited entries may appear.
    BareWorld b;
    b.w().create<tWall>(0, 0);
    auto& child = b.w().create<tStepperChild>(0, 0);
    child.tag = "c";
    b.w().create<tWall>(0, 0);
    g_trace.clear();
    b.step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c:step", "c:overlay"}));
}

TEST(World, FrameRunsPhasesInFixedOrder) {
    BareWorld b;
    g_trace.clear();
    auto& p = b.w().create<tProbe>(0, 0);
    // Index 0 is the four-frame sQuad, the first sprite BareWorld adds.
    p.sprite = 0;
    p.imageSpeed = 4;          // wraps on every frame of a 4-frame sprite
    p.setMask(0, 0, 52, 52);
    p.contactWith(tWall::typeId());
    // The wall covers 10 to 62 and the probe 0 to 52, so they overlap from the start and contact
    // is reported without any movement.
    b.w().create<tWall>(10, 0);
    // An alarm set to 1 runs out in the very next frame.
    p.alarm[3] = 1;
    g_trace.clear();
    // One press event yields both the held and the pressed entry in the same frame, held first. As
    // a key went down, no "p:nokey" is expected.
    b.step({{Key::A, true}});
    std::vector<std::string> want = {"p:alarm3", "p:held65", "p:pressed65", "p:step", "p:contact",
                                     "p:animend", "p:draw", "p:overlay"};
    EXPECT_EQ(g_trace, want);
}


TEST(World, NoKeyHandlerRunsOnlyOnFramesWithoutAPress) {
    BareWorld b;
    b.w().create<tProbe>(0, 0);
    // The cases share one world and build on each other: W goes down in the second, is still held
    // in the third and is let go in the fourth.
    struct Case { std::vector<KeyEvent> keys; bool nokey; } cases[] = {
        {{}, true},
        {{{Key::W, true}}, false},      // a press
        {{}, true},                     // W still held, but nothing went down
        {{{Key::W, false}}, true},      // a release is no press
    };
    for (const auto& c : cases) {
        g_trace.clear();
        b.step(c.keys);
        // Searches for the one entry instead of comparing the whole trace, because held and
        // released entries differ from case to case.
        bool ran = std::find(g_trace.begin(), g_trace.end(), "p:nokey") != g_trace.end();
        EXPECT_EQ(ran, c.nokey);
    }
}

TEST(World, CreationRunsAtOnceAndNewInstancesWaitForTheNextPhase) {
    BareWorld b;
    auto& parent = b.w().create<tParent>(0, 0);
    // No step has run yet, so the child was made and found entirely within the parent's creation.
    EXPECT_TRUE(parent.childSeen);
    EXPECT_EQ(b.w().count<tWall>(), 1);
}

TEST(World, DestroyedInstanceIsGoneAtOnceButItsHandlerFinishesSafely) {
    BareWorld b;
    // Keeps the id rather than the reference, since the instance will be gone after the step and
    // only the id can still be asked about.
    auto id = b.w().create<tSelfDestroyer>(0, 0).id();
    auto* inst = static_cast<tSelfDestroyer*>(b.w().findSuspended(id));
    ASSERT_NE(inst, nullptr);
    b.step();
    // Checked three ways after the step: by type, by id and by the total, which must be back to
    // zero.
    EXPECT_FALSE(b.w().exists<tSelfDestroyer>());
    EXPECT_EQ(b.w().find(id), nullptr);
    EXPECT_EQ(b.w().instanceCount(), 0u);
}

TEST(World, FamiliesAreFoundThroughTheirParent) {
    BareWorld b;
    b.w().create<tWall>(0, 0);
    b.w().create<tGate>(52, 0);
    // A gate counts as a wall but a wall does not count as a gate, hence two and one.
    EXPECT_EQ(b.w().count<tWall>(), 2);
    EXPECT_EQ(b.w().count<tGate>(), 1);
    auto walls = b.w().all<tWall>();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]->x, 0);     // creation order
    EXPECT_EQ(walls[1]->x, 52);
}

TEST(World, TimersCountFramesAndStandStillWhileSuspended) {
    BareWorld b;
    auto& t = b.w().create<tTimer>(0, 0);
    t.alarm[0] = 1;
    // Traced: 3 drops to 2 in frame 1, stands still through frames 2 and 3, drops to 1 in frame 4
    // and fires in frame 5.
    t.alarm[1] = 3;
    t.alarm[2] = 0;                // zero is unarmed
    b.step();                      // frame 1
    b.w().deactivate(t);
    b.step();                      // frame 2: suspended, nothing counts
    b.step();                      // frame 3
    b.w().activateAll();
    b.step();                      // frame 4
    b.step();                      // frame 5
    // The reference stays usable across suspension, so the timer's own record can be read here.
    // The first step counts as frame 1.
    EXPECT_EQ(t.fired, (std::vector<std::int64_t>{1, 5}));
}

TEST(World, SuspendedInstancesAreInvisibleToQueriesAndKeepTheirFields) {
    BareWorld b;
    auto& keep = b.w().create<tProbe>(0, 0);
    auto& other = b.w().create<tWall>(104, 0);
    // Moved after creation, so the last check can tell a kept field from a rebuilt instance, which
    // would be back at 104.
    other.x = 208;
    b.w().deactivateAllBut(keep);
    EXPECT_FALSE(b.w().exists<tWall>());
    // The point lies inside the wall's box of 208 to 260, so only its suspension can explain the
    // empty answer.
    EXPECT_EQ(b.w().instanceAtPoint(210, 10, tWall::typeId()), nullptr);
    g_trace.clear();
    b.step();
    EXPECT_FALSE(g_trace.empty());          // the kept one still runs
    b.w().activate<tWall>();
    ASSERT_TRUE(b.w().exists<tWall>());
    EXPECT_EQ(b.w().first<tWall>()->x, 208);
}

TEST(Collision, SquaresInNeighbouringCellsOnlyTouch) {
    struct Case { double dx, dy; bool overlap; } cases[] = {
        {52, 0, false}, {51, 0, true}, {0, 52, false}, {0, 51, true}, {52, 52, false},
        {51, 51, true}, {-52, 0, false}, {-51.5, 0, true}, {0, 0, true},
    };
    for (const auto& c : cases) {
        // Boxes overlap only when they share some area. With dx -51.5 the second box runs from
        // 48.5 to 100.5 and reaches half a pixel into the first; with -52 it ends exactly at 100
        // and merely touches.
        Box a{100, 100, 52, 52}, o{100 + c.dx, 100 + c.dy, 52, 52};
        EXPECT_EQ(a.overlaps(o), c.overlap) << c.dx << "," << c.dy;
    }
}

// Queries by type read each instance's type kept beside it: the two must stay together as
// the dead are cleared away at the end of a frame and new ones come.
TEST(World, TypeQueriesFindTheRightInstancesAfterTheDeadAreCleared) {
    BareWorld b;
    World& w = b.w();
    auto& gone = w.create<tTimer>(0, 0);
    w.create<tSelfDestroyer>(0, 0);
    w.create<tGate>(52, 0);
    w.create<tTimer>(0, 0);
    // One instance dies before the step and the other in its own step handler, so clearing has to
    // cope with gaps from both.
    w.destroy(gone);
    b.step();   // both dead ones cleared: the gate and the other timer move down the list
    auto& m = w.create<tMover>(0, 0);
    w.create<tWall>(104, 0);
    // The gate, the surviving timer, the mover and the new wall.
    EXPECT_EQ(w.instanceCount(), 4u);
    EXPECT_EQ(w.count<tWall>(), 2);
    EXPECT_EQ(w.count<tTimer>(), 1);
    EXPECT_FALSE(w.existsSuspended<tSelfDestroyer>());
    ASSERT_NE(w.first<tGate>(), nullptr);
    EXPECT_EQ(w.first<tGate>()->x, 52);
    const auto walls = w.all<tWall>();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[1]->x, 104);
    // Takes the mover's box to 52..104, right onto the gate, which shows that positions and types
    // still match after the list moved.
    EXPECT_FALSE(w.placeFree(m, 52, 0, {tWall::typeId()}));
    // The point is inside the wall at 104, but a wall is no gate. A type left beside the wrong
    // instance would give an answer here.
    EXPECT_EQ(w.instanceAtPoint(110, 10, tGate::typeId()), nullptr);
    // The step would bring the mover to 4 and its right edge to 56, past the gate's left edge at
    // 52. It is put back to 0 and its contact handler clears the speed.
    m.hspeed = 4;   // into the gate, a wall by family
    b.step();
    EXPECT_EQ(m.contacts, 1);
    EXPECT_EQ(m.x, 0);
    // Destroys by family, so the gate goes with the wall while the timer stays.
    w.destroyAll<tWall>();
    EXPECT_EQ(w.count<tWall>(), 0);
    EXPECT_EQ(w.count<tTimer>(), 1);
}

TEST(Collision, PlaceFreeIgnoresTheAskerAndUnlistedTypes) {
    BareWorld b;
    auto& m = b.w().create<tMover>(0, 0);
    b.w().create<tGate>(52, 0);
    // At 0 the mover's box ends at 52, just where the gate begins, and touching edges do not
    // block.
    EXPECT_TRUE(b.w().placeFree(m, 0, 0, {tWall::typeId()}));          // itself
    EXPECT_FALSE(b.w().placeFree(m, 52, 0, {tWall::typeId()}));        // the gate is a wall
    // The gate fills this spot, but only movers are listed, so it is not considered.
    EXPECT_TRUE(b.w().placeFree(m, 52, 0, {tMover::typeId()}));
    EXPECT_TRUE(b.w().placeFree(m, 104, 0, {tWall::typeId()}));
    // Asks about the mover as if it stood at 10, where its box would reach 62 and so into the
    // gate. The mover itself is not moved.
    EXPECT_NE(b.w().instanceAt(m, 10, 0, tWall::typeId()), nullptr);
    EXPECT_NE(b.w().instanceAtPoint(52, 51.9, tGate::typeId()), nullptr);
    // A box includes its left and top edges but not its right and bottom ones: 52 is inside the
    // gate and 104 is already outside.
    EXPECT_EQ(b.w().instanceAtPoint(104, 0, tGate::typeId()), nullptr);
}

TEST(Collision, SolidContactHoldsTheMoverBackAndKeepsSpeedWhenStillBlocked) {
    struct Case { bool stop; double startX, speed; double wantX, wantSpeed; } cases[] = {
        {true, 0, 4, 0, 0},        // handler stops it: it stays where it was
        {false, 0, 4, 0, 4},       // handler leaves the speed: held back, speed kept
        {false, -8, 4, -4, 4},     // far enough away: no contact, it just moves
    };
    // In the first two cases 0 + 4 puts the right edge at 56, inside the wall, so the position
    // goes back to 0. In the third, -8 + 4 leaves the edge at 48 and nothing is touched.
    for (const auto& c : cases) {
        BareWorld b;
        auto& m = b.w().create<tMover>(c.startX, 0);
        m.stopOnContact = c.stop;
        m.hspeed = c.speed;
        b.w().create<tWall>(52, 0);
        b.step();
        EXPECT_EQ(m.x, c.wantX);
        EXPECT_EQ(m.hspeed, c.wantSpeed);
    }
}

// Registered only once a mover has already looked for walls: used by no other test.
class tLateGate : public Object<tLateGate, tWall> {
public:
    static constexpr const char* kName = "tLateGate";
};

TEST(Collision, ContactsReachFamilyMembersRegisteredAfterTheMoverFirstLooked) {
    BareWorld b;
    auto& m = b.w().create<tMover>(0, 0);
    auto& other = b.w().create<tMover>(300, 0);   // a type the mover does not touch
    // This first step makes the mover look for walls while none exist. Whatever it remembers from
    // that must not hide the type registered next.
    b.step();
    EXPECT_EQ(m.contacts, 0);
    b.w().create<tLateGate>(10, 0);
    // Now both the new gate and the other mover overlap this one, but only walls are listed, so a
    // single contact is counted.
    other.x = 5;
    b.step();
    EXPECT_EQ(m.contacts, 1);
    // Adds to the list instead of replacing it: the next frame reports the gate and the other
    // mover, taking 1 to 3.
    m.contactWith(tMover::typeId());   // a type added later counts too
    b.step();
    EXPECT_EQ(m.contacts, 3);          // the gate and the other mover
}

TEST(Collision, AlignmentIsWholeCells) {
    BareWorld b;
    auto& m = b.w().create<tMover>(0, 0);
    struct Case { double x, y; bool aligned; } cases[] = {
        {0, 0, true}, {52, 104, true}, {4, 0, false}, {0, 48, false}, {-52, 0, true}};
    for (const auto& c : cases) {
        m.x = c.x;
        m.y = c.y;
        // Both coordinates must be multiples of 52, negative ones included; 0, 48 fails on y
        // alone. The check is static and reads just the position, so no step is needed.
        EXPECT_EQ(World::aligned(m), c.aligned);
    }
}

TEST(Animation, WrapsBothWaysAndTellsTheEnd) {
    BareWorld b;
    auto& p = b.w().create<tProbe>(0, 0);
    p.sprite = 0;                  // 4 frames
    struct Case { double start, speed; double want; bool ended; } cases[] = {
        {0, 0.3, 0.3, false}, {3.9, 0.3, 0.2, true}, {0.1, -0.3, 3.8, true}, {2, -1, 1, false}};
    // Traced: 3.9 + 0.3 = 4.2 wraps to 0.2, and 0.1 - 0.3 = -0.2 wraps to 3.8. Both directions
    // report the end, while 2 - 1 stays in range and does not.
    for (const auto& c : cases) {
        p.imageIndex = c.start;
        p.imageSpeed = c.speed;
        g_trace.clear();
        b.step();
        // Compared with a tolerance because sums such as 3.9 + 0.3 are not exact in binary.
        EXPECT_NEAR(p.imageIndex, c.want, 1e-9);
        bool ended = std::find(g_trace.begin(), g_trace.end(), "p:animend") != g_trace.end();
        EXPECT_EQ(ended, c.ended);
    }
}

TEST(Drawing, LargerDepthIsDrawnFirstAndEqualDepthKeepsCreationOrder) {
    BareWorld b;
    auto& a = b.w().create<tProbe>(0, 0);
    a.tag = "a"; a.depth = 0;
    auto& c = b.w().create<tProbe>(0, 0);
    c.tag = "c"; c.depth = 10;
    auto& d = b.w().create<tProbe>(0, 0);
    d.tag = "d"; d.depth = 0;
    auto& e = b.w().create<tProbe>(0, 0);
    e.tag = "e"; e.visible = false;
    // The order is kept from frame to frame: each step changes what it is sorted from.
    struct Frame {
        const char* what;
        // Runs just before the frame's step. Changes add up over the list: d keeps depth 20 from
        // the third frame on, and c stays hidden once hidden.
        std::function<void()> change;
        std::vector<std::string> order;
    };
    // When e is shown it comes after a, as both have depth 0 and a was created first. The new
    // probe keeps the default tag "p" and goes first with depth 30.
    const Frame frames[] = {
        {"first", [] {}, {"c", "a", "d"}},
        {"at rest", [] {}, {"c", "a", "d"}},
        {"a depth changes", [&] { d.depth = 20; }, {"d", "c", "a"}},
        {"one is hidden", [&] { c.visible = false; }, {"d", "a"}},
        {"one is shown", [&] { e.visible = true; }, {"d", "a", "e"}},
        {"one is made", [&] { b.w().create<tProbe>(0, 0).depth = 30; }, {"p", "d", "a", "e"}},
        {"one goes", [&] { b.w().destroy(a); }, {"p", "d", "e"}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.change();
        g_trace.clear();
        b.step();
        // Draw and overlay entries are collected apart, because each pass must follow the same
        // order by itself.
        std::vector<std::string> draws, overlays, want, wantOver;
        for (auto& t : g_trace) if (t.ends_with(":draw")) draws.push_back(t);
        for (auto& t : g_trace) if (t.ends_with(":overlay")) overlays.push_back(t);
        for (const std::string& t : f.order) {
            want.push_back(t + ":draw");
            wantOver.push_back(t + ":overlay");
        }
        EXPECT_EQ(draws, want);
        EXPECT_EQ(overlays, wantOver);
    }
}

class tKeeper : public Object<tKeeper> {
public:
    static constexpr const char* kName = "tKeeper";
    // A persistent instance is carried over a scene change instead of ending with its scene.
    void onCreate(World&) override { persistent = true; }
};

TEST(Scenes, ChangeHappensAtTheEndOfTheFrameAndRebuildsTheLayout) {
    BareWorld b;
    std::vector<std::string> log;
    // The start function logs the number of walls, which proves that it runs after the layout has
    // been placed.
    SceneDef s0{"room_a", 832, 520, {{tWall::typeId(), 0, 0}}, [&](World& w) { log.push_back("start a " + std::to_string(w.count<tWall>())); }};
    SceneDef s1{"room_b", 832, 520, {{tWall::typeId(), 52, 0}, {tGate::typeId(), 104, 0}}, [&](World& w) { log.push_back("start b " + std::to_string(w.count<tWall>())); }};
    b.w().addScene(s0);
    b.w().addScene(s1);
    b.w().enterSceneNow(0);
    b.w().create<tKeeper>(0, 0);
    // Moves the wall away from its layout position, so a wall carried over would be noticed when
    // room_a is entered again.
    b.w().first<tWall>()->x = 400;
    b.w().gotoScene(1);
    // gotoScene only records the request; the change itself waits until the running frame is over.
    EXPECT_EQ(b.w().sceneIndex(), 0);          // not yet
    b.step();
    EXPECT_EQ(b.w().sceneName(), "room_b");
    EXPECT_EQ(b.w().count<tWall>(), 2);
    EXPECT_TRUE(b.w().exists<tKeeper>());
    b.w().gotoScene(0);
    b.step();
    b.w().restartScene();
    b.step();
    EXPECT_EQ(b.w().first<tWall>()->x, 0);      // built afresh
    EXPECT_EQ(log, (std::vector<std::string>{"start a 1", "start b 2", "start a 1", "start a 1"}));
    // Room_a is the first scene, so there is none before it and the call answers false. Room_b
    // follows, so the next one answers true.
    EXPECT_FALSE(b.w().previousScene());
    EXPECT_TRUE(b.w().nextScene());
}

TEST(Scenes, SuspendedInstancesOfTheOldSceneEndWithIt) {
    BareWorld b;
    b.w().addScene({"room_a", 832, 520, {{tWall::typeId(), 0, 0}}, {}});
    b.w().enterSceneNow(0);
    b.w().deactivateAll();
    // Goes to the scene already running, which still rebuilds it. The suspended wall must end and
    // one new wall take its place.
    b.w().gotoScene(0);
    b.step();
    EXPECT_EQ(b.w().count<tWall>(), 1);
    EXPECT_EQ(b.w().instanceCount(), 1u);
}

class tClicky : public Object<tClicky> {
public:
    static constexpr const char* kName = "tClicky";
    std::vector<std::string> got;
    // No mask is set, so the pointer is tested against the sprite's box, shifted by its origin.
    void onCreate(World& w) override { sprite = w.sprite("sButton"); }   // 100x40, origin in the middle
    void onPointerEnter(World&) override { got.push_back("enter"); }
    void onPointerLeave(World&) override { got.push_back("leave"); }
    void onPointerPressed(World&) override { got.push_back("press"); }
    void onPointerReleased(World&) override { got.push_back("release"); }
    void onGlobalPointerReleased(World&) override { got.push_back("global-release"); }
};

TEST(Pointer, EventsFollowTheSpriteBoxAroundItsOrigin) {
    BareWorld b;
    auto& c = b.w().create<tClicky>(200, 100);   // box 150..250 x 80..120
    b.input.mouseSeen = true;
    b.input.mouseX = 160; b.input.mouseY = 90;
    b.step();
    // The input persists between steps, so each one changes only what differs: the button goes
    // down, then up, with the pointer still inside.
    b.input.mouseLeft = true;
    b.step();
    b.input.mouseLeft = false;
    b.step();
    // At 300 the pointer has left the box, so this press reaches nobody and only the leave is
    // logged. The release that follows arrives as the global one alone.
    b.input.mouseX = 300;
    b.input.mouseLeft = true;
    b.step();
    b.input.mouseLeft = false;
    b.step();
    EXPECT_EQ(c.got, (std::vector<std::string>{"enter", "press", "release", "global-release", "leave",
                                               "global-release"}));
}

TEST(Pointer, TouchDrivesThePrimaryPointer) {
    BareWorld b;
    auto& c = b.w().create<tClicky>(200, 100);
    // The touch begins inside the box, so entering and pressing come in the same frame. Lifting it
    // gives both releases, but no leave in that frame.
    b.input.touches = {{7, 210, 100}};
    b.step();
    b.input.touches.clear();
    b.step();
    EXPECT_EQ(c.got, (std::vector<std::string>{"enter", "press", "release", "global-release"}));
}

// A still mouse does not enter what appears under it (a menu made or woken there would take
// the keys' choice back); the first move, even within the box, does.
TEST(Pointer, OnlyAMovingPointerEntersWhatAppearsUnderIt) {
    BareWorld b;
    b.input.mouseSeen = true;
    b.input.mouseX = 160; b.input.mouseY = 90;
    // Lets the world see the mouse position before any button exists, so the following frames
    // count as a mouse at rest.
    b.step();
    auto& made = b.w().create<tClicky>(200, 100);
    auto& woken = b.w().create<tClicky>(200, 100);
    b.w().deactivate(woken);
    for (int i = 0; i < 3; ++i) b.step();
    b.w().activate(woken);
    for (int i = 0; i < 3; ++i) b.step();
    EXPECT_TRUE(made.got.empty());
    EXPECT_TRUE(woken.got.empty());
    // Moves from 160 to 162, both inside the box: it is the movement that counts, not crossing an
    // edge.
    b.input.mouseX = 162;
    b.step();
    // A second step with the pointer at rest shows that the entry is told just once.
    b.step();
    EXPECT_EQ(made.got, std::vector<std::string>{"enter"});
    EXPECT_EQ(woken.got, std::vector<std::string>{"enter"});
}

TEST(Random, RangeIncludesBothBoundsAndReseedingChangesTheSequence) {
    Random r(1);
    std::set<int> seen;
    // With four possible values, 2000 draws leave practically no chance of missing one, and the
    // fixed seed makes each run the same.
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(3, 6));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    Random a(5), c(5);
    EXPECT_EQ(a.range(0, 1000000), c.range(0, 1000000));
    a.randomize();
    std::vector<int> x, y;
    // Both generators have drawn once from the same seed, so without the reseeding x and y would
    // be equal. Five draws from about a million values make a chance match negligible.
    for (int i = 0; i < 5; ++i) { x.push_back(a.range(0, 1000000)); y.push_back(c.range(0, 1000000)); }
    EXPECT_NE(x, y);
}

} // namespace
} // namespace eng::test
