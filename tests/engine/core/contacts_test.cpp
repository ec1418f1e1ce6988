// The contacts pass: who meets whom, in which order, as the list changes under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "test_world.h"

namespace eng::test {
namespace {

class tBlock : public Object<tBlock> {
public:
    static constexpr const char* kName = "tBlock";
    void onCreate(World&) override { setMask(0, 0, 52, 52); solid = true; }
};
class tDoor : public Object<tDoor, tBlock> {
public:
    static constexpr const char* kName = "tDoor";
};

class tCrate : public Object<tCrate> {
public:
    static constexpr const char* kName = "tCrate";
    void onCreate(World&) override { setMask(0, 0, 52, 52); }
};
// Makes a block in its own creation handler, so the block lies right after it in the list.
class tLoadedCrate : public Object<tLoadedCrate, tCrate> {
public:
    static constexpr const char* kName = "tLoadedCrate";
    void onCreate(World& w) override {
        tCrate::onCreate(w);
        w.create<tBlock>(x, y);
    }
};

// Writes down whom it meets, in order; what else it does then, or in its step, is the test's.
class tToucher : public Object<tToucher> {
public:
    static constexpr const char* kName = "tToucher";
    std::vector<InstanceId> met;
    std::function<void(World&, tToucher&, Instance&)> then;
    std::function<void(World&, tToucher&)> stepping;
    void onCreate(World&) override { setMask(0, 0, 52, 52); }
    void onStep(World& w) override {
        if (stepping) stepping(w, *this);
    }
    void onContact(World& w, Instance& other) override {
        met.push_back(other.id());
        if (then) then(w, *this, other);
    }
};

// A bare world whose instances have names, so that what was met reads as words.
struct Named {
    BareWorld b;
    std::map<InstanceId, std::string> names;
    World& w() { return b.w(); }
    template <class T> T& make(const std::string& name, double x, double y) {
        T& i = b.w().create<T>(x, y);
        names[i.id()] = name;
        return i;
    }
    void name(Instance& i, const std::string& as) { names[i.id()] = as; }
    std::vector<std::string> read(const std::vector<InstanceId>& ids) {
        std::vector<std::string> out;
        for (InstanceId id : ids) out.push_back(names.count(id) ? names[id] : "#" + std::to_string(id));
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(Contacts, AreMetInListOrderWhateverTheirTypeAndThroughFamilies) {
    Named s;
    auto& t = s.make<tToucher>("t", 0, 0);
    t.contactWith(tCrate::typeId());
    t.contactWith(tBlock::typeId());
    t.contactWith(tDoor::typeId());       // a block already: still met once
    s.make<tDoor>("door", 10, 0);
    s.make<tToucher>("other toucher", 0, 10);   // not a type it meets
    s.make<tCrate>("crate", 0, 20);
    s.make<tBlock>("block", -10, 0);
    s.make<tBlock>("neighbour", 52, 0);   // only touches
    s.make<tLoadedCrate>("loaded crate", 20, 20);
    s.name(*s.w().all<tBlock>().back(), "its block");
    s.make<tCrate>("far crate", 300, 0);
    // At rest the same again, frame after frame.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        t.met.clear();
        s.b.step();
        EXPECT_EQ(s.read(t.met), (Names{"door", "crate", "block", "loaded crate", "its block"}));
    }
}

// Two touchers meet two blocks, first a, then c after it in the list; a's handler (or c's step)
// changes the world in the middle of the pass.
TEST(Contacts, ChangesDuringTheStepCountFromWhereTheListHasGot) {
    using Contact = std::function<void(Named&, World&, tToucher& self, Instance& other)>;
    using Step = std::function<void(Named&, World&, tToucher& self)>;
    struct Case {
        const char* what;
        Contact aMeets;
        Step cSteps;
        Names a1, c1, a2, c2;   // met in frames 1 and 2
    };
    auto first = [](tToucher& self) { return self.met.size() == 1; };
    const Case cases[] = {
        {"nothing changes", {}, {},
         {"w1", "w2"}, {"w1", "w2"}, {"w1", "w2"}, {"w1", "w2"}},
        // Made during the pass, it lies past where a's pass ends; c, later, reaches it.
        {"a makes a block",
         [&](Named& s, World&, tToucher& self, Instance&) { if (first(self)) s.make<tBlock>("new", 0, 0); }, {},
         {"w1", "w2"}, {"w1", "w2", "new"}, {"w1", "w2", "new"}, {"w1", "w2", "new"}},
        {"c makes a block in its step", {},
         [](Named& s, World& w, tToucher&) { if (w.frameCount() == 2) s.make<tBlock>("new", 0, 0); },
         {"w1", "w2"}, {"w1", "w2"}, {"w1", "w2", "new"}, {"w1", "w2", "new"}},
        {"a destroys the next block",
         [&](Named&, World& w, tToucher& self, Instance&) { if (first(self)) w.destroy(*w.all<tBlock>()[1]); }, {},
         {"w1"}, {"w1"}, {"w1"}, {"w1"}},
        {"a destroys the block it meets",
         [&](Named&, World& w, tToucher& self, Instance& other) { if (first(self)) w.destroy(other); }, {},
         {"w1", "w2"}, {"w2"}, {"w2"}, {"w2"}},
        {"a destroys itself",
         [](Named&, World& w, tToucher& self, Instance&) { w.destroy(self); }, {},
         {"w1"}, {"w1", "w2"}, {}, {"w1", "w2"}},
        {"a suspends itself",
         [](Named&, World& w, tToucher& self, Instance&) { w.deactivate(self); }, {},
         {"w1"}, {"w1", "w2"}, {}, {"w1", "w2"}},
        {"a moves away",
         [&](Named&, World&, tToucher& self, Instance&) { if (first(self)) self.x = 300; }, {},
         {"w1"}, {"w1", "w2"}, {}, {"w1", "w2"}},
        {"a starts meeting touchers",
         [&](Named&, World&, tToucher& self, Instance&) { if (first(self)) self.contactWith(tToucher::typeId()); }, {},
         {"w1", "w2", "c"}, {"w1", "w2"}, {"w1", "w2", "c"}, {"w1", "w2"}},
        // Both at once: the block made in the handler still waits for a's next turn.
        {"a makes a block and starts meeting crates",
         [&](Named& s, World&, tToucher& self, Instance&) {
             if (!first(self)) return;
             s.make<tBlock>("new", 0, 0);
             self.contactWith(tCrate::typeId());
         }, {},
         {"w1", "w2"}, {"w1", "w2", "new"}, {"w1", "w2", "new"}, {"w1", "w2", "new"}},
        {"c starts meeting touchers in frame 2",
         [](Named&, World& w, tToucher& self, Instance&) {
             if (self.met.size() == 3) w.all<tToucher>()[1]->contactWith(tToucher::typeId());
         }, {},
         {"w1", "w2"}, {"w1", "w2"}, {"w1", "w2"}, {"a", "w1", "w2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Named s;
        // Written down outside the touchers: one of them may be gone before the end.
        std::vector<InstanceId> aMet, cMet;
        auto& a = s.make<tToucher>("a", 0, 0);
        a.contactWith(tBlock::typeId());
        s.make<tBlock>("w1", 10, 0);
        s.make<tBlock>("w2", 20, 0);
        auto& later = s.make<tToucher>("c", 0, 10);
        later.contactWith(tBlock::typeId());
        a.then = [&](World& w, tToucher& self, Instance& o) {
            aMet.push_back(o.id());
            if (c.aMeets) c.aMeets(s, w, self, o);
        };
        later.then = [&](World&, tToucher&, Instance& o) { cMet.push_back(o.id()); };
        if (c.cSteps) later.stepping = [&](World& w, tToucher& self) { c.cSteps(s, w, self); };
        s.b.step();
        EXPECT_EQ(s.read(aMet), c.a1);
        EXPECT_EQ(s.read(cMet), c.c1);
        aMet.clear();
        cMet.clear();
        s.b.step();
        EXPECT_EQ(s.read(aMet), c.a2);
        EXPECT_EQ(s.read(cMet), c.c2);
    }
}

TEST(Contacts, FollowTheListAsTheDeadAreClearedAway) {
    Named s;
    auto& far = s.make<tBlock>("far", 300, 300);
    s.make<tCrate>("crate", 10, 0);   // not met; it takes the far block's place when that goes
    auto& t = s.make<tToucher>("t", 0, 0);
    t.contactWith(tBlock::typeId());
    s.make<tBlock>("near", 20, 0);
    s.make<tCrate>("far crate", 400, 400);
    struct Frame { const char* what; std::function<void()> before; Names met; } frames[] = {
        {"first", [] {}, {"near"}},
        {"the far block goes", [&] { s.w().destroy(far); }, {"near"}},
        {"cleared away", [] {}, {"near"}},
        {"one more", [&] { s.make<tBlock>("late", 0, 30); }, {"near", "late"}},
        {"a crate goes", [&] { s.w().destroy(*s.w().first<tCrate>()); }, {"near", "late"}},
        {"and after", [] {}, {"near", "late"}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.before();
        t.met.clear();
        s.b.step();
        EXPECT_EQ(s.read(t.met), f.met);
    }
}

TEST(Contacts, AfterAChangeOfSceneOnlyTheNewScenesInstancesAreMet) {
    Named s;
    World& w = s.w();
    w.addScene({"one", 832, 520, {{tBlock::typeId(), 300, 300}, {tBlock::typeId(), 10, 0}}, {}});
    w.addScene({"two", 832, 520,
                {{tCrate::typeId(), 10, 0}, {tCrate::typeId(), 300, 300}, {tDoor::typeId(), 0, 10}}, {}});
    w.enterSceneNow(0);
    s.name(*w.all<tBlock>()[1], "block of one");
    auto& t = s.make<tToucher>("t", 0, 0);
    t.persistent = true;
    t.contactWith(tBlock::typeId());
    auto frame = [&] {
        t.met.clear();
        s.b.step();
        return s.read(t.met);
    };
    EXPECT_EQ(frame(), Names{"block of one"});
    w.gotoScene(1);
    EXPECT_EQ(frame(), Names{"block of one"});   // the change comes at the frame's end
    s.name(*w.first<tDoor>(), "door of two");
    EXPECT_EQ(frame(), Names{"door of two"});
    EXPECT_EQ(frame(), Names{"door of two"});
    w.restartScene();
    frame();
    s.name(*w.first<tDoor>(), "door again");
    EXPECT_EQ(frame(), Names{"door again"});
}

// Many frames of instances coming, going, sleeping and waking, and contact types added: each
// frame every toucher meets exactly the awake instances of its types that overlap it, in the
// list's order.
TEST(Contacts, EachFrameMeetsEveryOverlapOfItsTypesAsTheWorldChanges) {
    BareWorld b;
    World& w = b.w();
    std::mt19937 rng(20261228);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const TypeId kinds[] = {tBlock::typeId(), tDoor::typeId(), tCrate::typeId(), tLoadedCrate::typeId(),
                            tToucher::typeId()};
    auto cell = [&] { return 13.0 * static_cast<double>(pick(9)); };
    std::vector<InstanceId> touchers;
    std::size_t meetings = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (std::size_t op = pick(4); op > 0; --op) {
            std::vector<Instance*> awake = w.allActive();
            switch (pick(6)) {
                case 0:
                case 1: {
                    Instance& i = w.createType(kinds[pick(std::size(kinds))], cell(), cell());
                    if (i.is<tToucher>()) {
                        i.contactWith(kinds[pick(4)]);
                        touchers.push_back(i.id());
                    }
                    break;
                }
                case 2:
                    if (!awake.empty()) w.destroy(*awake[pick(awake.size())]);
                    break;
                case 3:
                    if (!touchers.empty())
                        if (Instance* t = w.findSuspended(touchers[pick(touchers.size())]))
                            t->contactWith(kinds[pick(std::size(kinds))]);
                    break;
                case 4:
                    if (!awake.empty()) w.deactivate(*awake[pick(awake.size())]);
                    break;
                default:
                    if (pick(3) == 0) w.activateAll();
            }
        }
        for (InstanceId id : touchers)
            if (auto* t = static_cast<tToucher*>(w.findSuspended(id))) t->met.clear();
        b.step();
        for (InstanceId id : touchers) {
            auto* t = static_cast<tToucher*>(w.findSuspended(id));
            if (!t) continue;
            std::vector<InstanceId> want;
            if (t->active())
                for (Instance* o : w.allActive()) {
                    const auto& types = t->contactTypes();
                    if (o != t && std::any_of(types.begin(), types.end(), [&](TypeId c) { return o->isA(c); }) &&
                        t->box().overlaps(o->box()))
                        want.push_back(o->id());
                }
            EXPECT_EQ(t->met, want) << "frame " << frame << ", toucher " << id;
            meetings += want.size();
        }
        std::erase_if(touchers, [&](InstanceId id) { return !w.findSuspended(id); });
    }
    EXPECT_GT(meetings, 1000u);   // the frames above did meet, and often
}

} // namespace
} // namespace eng::test
