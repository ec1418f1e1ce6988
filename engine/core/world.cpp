/*
 * Runs the world frame by frame: it owns the instances, changes scenes, answers queries about who
 * stands where and calls the handlers in a fixed order. list_ and types_ run side by side in
 * creation order, so a type can be tested without touching its instance. destroy and a scene
 * change only mark instances dead; purge frees them at the end of a step, which keeps indexes and
 * pointers good throughout its passes. Each purge that removes something raises clearings_, which
 * tells the contacts pass that its remembered places are stale.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace eng {

// At 4096 lines the older half is dropped in one go, so the cost of shifting the rest is paid once
// in 2048 writes.
void DebugLog::write(const std::string& line) {
    if (echo_) std::cerr << line << '\n';
    if (lines_.size() >= 4096) lines_.erase(lines_.begin(), lines_.begin() + 2048);
    lines_.push_back(line);
}

// seeds_ is a second source that serves only randomize, so a world given a fixed seed repeats its
// numbers even across calls to randomize.
Random::Random(std::uint32_t seed) : gen_(seed), seeds_(seed ^ 0x9e3779b9u) {}

// Both ends can come up, and they may be given in either order.
int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

double Random::real(double a, double b) {
    if (a > b) std::swap(a, b);
    return std::uniform_real_distribution<double>(a, b)(gen_);
}

void Random::randomize() { gen_.seed(seeds_()); }

// A seed of 0 asks for a random one; any other value makes the run repeatable.
World::World(const Platform& p)
    : p_(p), random_(p.seed ? p.seed : std::random_device{}()) {
    if (!p_.canvas || !p_.audio || !p_.sprites || !p_.fonts)
        throw std::invalid_argument("a world needs a canvas, audio and asset registries");
}

World::~World() = default;

int World::addScene(SceneDef def) {
    scenes_.push_back(std::move(def));
    return static_cast<int>(scenes_.size() - 1);
}

// Returns a reference, so the empty name used before the first scene must outlive the call.
const std::string& World::sceneName() const {
    static const std::string none;
    return current_ >= 0 ? scenes_[static_cast<std::size_t>(current_)].name : none;
}

int World::sceneWidth() const { return current_ >= 0 ? scenes_[static_cast<std::size_t>(current_)].width : 832; }
int World::sceneHeight() const { return current_ >= 0 ? scenes_[static_cast<std::size_t>(current_)].height : 520; }

// Only notes the wish; step carries it out after drawing. A later call in the same frame replaces
// an earlier one, while an index out of range leaves the earlier one standing.
void World::gotoScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_.write("scene out of range: " + std::to_string(index));
        return;
    }
    pending_ = index;
}

// Counts from the current scene, not from the pending one, so two calls in one frame still advance
// by one.
bool World::nextScene() {
    if (current_ + 1 >= sceneCount()) return false;
    gotoScene(current_ + 1);
    return true;
}

bool World::previousScene() {
    if (current_ <= 0) return false;
    gotoScene(current_ - 1);
    return true;
}

// Takes effect at once and shortens list_, so it must not be called from a handler: the running
// pass would go on with places that have shifted or gone.
void World::enterSceneNow(int index) {
    changeScene(index);
    purge();
}

void World::changeScene(int index) {
    // Cleared first, so that a gotoScene called by an onCreate or the startup below survives and
    // is carried out at the end of a later step.
    pending_ = -1;
    // The instances left behind are marked directly, so their onDestroy does not run on a change
    // of scene.
    for (auto& i : list_)
        if (!i->persistent) i->alive_ = false;
    virtualKeys_.removeAll(keyboard_);
    current_ = index;
    const SceneDef& def = scenes_.at(static_cast<std::size_t>(index));
    for (const auto& pl : def.placements) createType(pl.type, pl.x, pl.y);
    // Runs after the placements, so it can find and adjust the instances they made.
    if (def.startup) def.startup(*this);
}

// The id, world and position are set before onCreate, which may use them. Both lists are extended
// before it too, so instances it creates in turn get matching places in each.
Instance& World::createType(TypeId t, double px, double py) {
    const TypeInfo& info = TypeRegistry::global().info(t);
    std::unique_ptr<Instance> inst = info.make();
    inst->id_ = nextId_++;
    inst->world_ = this;
    inst->x = inst->xstart = inst->xprevious = px;
    inst->y = inst->ystart = inst->yprevious = py;
    Instance& ref = *inst;
    list_.push_back(std::move(inst));
    types_.push_back(t);
    ref.onCreate(*this);
    return ref;
}

// The mark comes before the handler, so an onDestroy that destroys its own instance again returns
// at once. The memory stays until purge, and callers up the stack can still read the instance.
void World::destroy(Instance& inst) {
    if (!inst.alive_) return;
    inst.alive_ = false;
    inst.onDestroy(*this);
}

void World::destroyAll(TypeId t) {
    // Goes by index and reads the size afresh each time, because onDestroy may create instances;
    // those of the type are destroyed as well.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        Instance* in = list_[i].get();
        if (typed(i, t) && live(in)) destroy(*in);
    }
}

int World::count(TypeId t) const {
    int n = 0;
    for (std::size_t k = 0; k < list_.size(); ++k)
        if (typed(k, t) && live(list_[k].get())) ++n;
    return n;
}

// Looks at alive_ alone, so a deactivated instance counts here.
bool World::existsSuspended(TypeId t) const {
    for (std::size_t k = 0; k < list_.size(); ++k)
        if (typed(k, t) && list_[k]->alive_) return true;
    return false;
}

Instance* World::first(TypeId t) const {
    for (std::size_t k = 0; k < list_.size(); ++k)
        if (typed(k, t) && live(list_[k].get())) return list_[k].get();
    return nullptr;
}

std::vector<Instance*> World::all(TypeId t) const {
    std::vector<Instance*> out;
    for (std::size_t k = 0; k < list_.size(); ++k)
        if (typed(k, t) && live(list_[k].get())) out.push_back(list_[k].get());
    return out;
}

std::vector<Instance*> World::allActive() const {
    std::vector<Instance*> out;
    for (const auto& i : list_)
        if (live(i.get())) out.push_back(i.get());
    return out;
}

Instance* World::find(InstanceId id) const {
    Instance* i = findSuspended(id);
    return live(i) ? i : nullptr;
}

Instance* World::findSuspended(InstanceId id) const {
    for (const auto& i : list_)
        if (i->id_ == id && i->alive_) return i.get();
    return nullptr;
}

std::size_t World::instanceCount() const {
    return static_cast<std::size_t>(std::count_if(list_.begin(), list_.end(), [](const auto& i) { return i->alive_; }));
}

void World::deactivate(TypeId t) {
    for (auto& i : list_)
        if (i->alive_ && i->isA(t)) i->active_ = false;
}

void World::deactivate(Instance& inst) { inst.active_ = false; }

void World::deactivateAll() {
    for (auto& i : list_) i->active_ = false;
}

// The kept instance's own flag is left as it was: one already inactive is not woken.
void World::deactivateAllBut(const Instance& keep) {
    for (auto& i : list_)
        if (i.get() != &keep) i->active_ = false;
}

void World::activate(TypeId t) {
    for (auto& i : list_)
        if (i->alive_ && i->isA(t)) i->active_ = true;
}

// Raises the active flag even on the dead, which does not bring them back, since alive_ stays
// false.
void World::activateAll() {
    for (auto& i : list_) i->active_ = true;
}

// With a cell of 52, x = 104 is aligned and 105 is not. Any fraction counts as off the grid, so
// movers need speeds that land exactly on multiples.
bool World::aligned(const Instance& i, double cell) {
    return std::fmod(i.x, cell) == 0.0 && std::fmod(i.y, cell) == 0.0;
}

// Compares the asker's box at the proposed place with the others where they stand now. Edges that
// only touch leave the place free: a 52 wide box at 52 does not hit a wall at 104. With no
// blockers given, the place is free.
bool World::placeFree(const Instance& asker, double px, double py, const std::vector<TypeId>& blockers) const {
    Box b = asker.boxAt(px, py);
    for (std::size_t k = 0; k < list_.size(); ++k) {
        if (std::none_of(blockers.begin(), blockers.end(), [&](TypeId t) { return typed(k, t); })) continue;
        const Instance* i = list_[k].get();
        if (i != &asker && live(i) && b.overlaps(i->box())) return false;
    }
    return true;
}

// Where several overlap, the one created first is returned.
Instance* World::instanceAt(const Instance& asker, double px, double py, TypeId t) const {
    Box b = asker.boxAt(px, py);
    for (std::size_t k = 0; k < list_.size(); ++k) {
        Instance* i = list_[k].get();
        if (typed(k, t) && i != &asker && live(i) && b.overlaps(i->box())) return i;
    }
    return nullptr;
}

Instance* World::instanceAtPoint(double px, double py, TypeId t) const {
    for (std::size_t k = 0; k < list_.size(); ++k) {
        Instance* i = list_[k].get();
        if (typed(k, t) && live(i) && i->box().contains(px, py)) return i;
    }
    return nullptr;
}

void World::clearInput() {
    keyboard_.clearAll();
    pointer_.clear();
    gamepads_.clear();
}

// Each unknown name is logged once, however often it is asked for, so a sprite looked up every
// frame does not flood the log. The caller gets kNoSprite.
SpriteId World::sprite(std::string_view name) const {
    SpriteId s = p_.sprites->find(name);
    if (s == kNoSprite && std::find(unknownAssets_.begin(), unknownAssets_.end(), name) == unknownAssets_.end()) {
        unknownAssets_.emplace_back(name);
        const_cast<DebugLog&>(log_).write("unknown sprite: " + std::string(name));
    }
    return s;
}

FontId World::font(std::string_view name) const { return p_.fonts->find(name); }

SoundId World::sound(std::string_view name) const { return p_.audio->find(std::string(name)); }

int World::spriteFrames(SpriteId s) const { return p_.sprites->valid(s) ? p_.sprites->info(s).frames : 0; }

// Instances created during a phase take part from the next phase on.
template <class F>
void World::forEachLive(F f) {
    std::size_t n = list_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Fetched by index each turn because f may create instances and make list_ reallocate; the
        // instances themselves do not move.
        Instance* i = list_[k].get();
        if (live(i)) f(*i);
    }
}

template <class F>
void World::forEachHandling(std::uint32_t what, F f) {
    // Told by the type beside it: an instance whose type has no such handler is not touched.
    const TypeRegistry& types = TypeRegistry::global();
    std::size_t n = list_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (!types.handles(types_[k], what)) continue;
        Instance* i = list_[k].get();
        if (live(i)) f(*i);
    }
}

// The order is a contract with the handlers: input is settled first, speeds set in onStep move the
// instance in the same frame, contacts see the new positions, and drawing shows the result.
void World::step(const InputFrame& in) {
    ++frame_;
    std::vector<KeyEvent> events = in.keys;
    virtualKeys_.update(in, events);
    // Keys let go while a box had the input were never reported: read them as up, silently.
    if (in.resetInput)
        for (int k = 1; k < kKeyCount; ++k)
            if (keyboard_.held(static_cast<Key>(k))) keyboard_.clear(static_cast<Key>(k));
    // Follows the silent clearing above, so key events that arrive with this frame still count.
    // The pointer and gamepads are cleared after their own beginFrame instead, which drops what
    // this frame brought.
    keyboard_.beginFrame(events);
    pointer_.beginFrame(in);
    gamepads_.beginFrame(in);
    if (in.resetInput) {
        pointer_.clear();
        gamepads_.clear();
    }

    runNotices(in);
    runAlarms();
    runInputHandlers();
    runPointerHandlers();
    forEachHandling(kHandlesStep, [&](Instance& i) { i.onStep(*this); });
    runMotion();
    runContacts();
    runAnimation();
    runDraw();
    // Comes after drawing, so the old scene finishes its frame and the new one is first drawn on
    // the next step. It precedes purge so that the instances left behind are freed now.
    if (pending_ >= 0) changeScene(pending_);
    purge();
    // Audio time moves by a fixed frame length, not by measured time, so the logical sound states
    // stay in step with the frames.
    p_.audio->update(1000.0 / kFrameRate);
}

void World::runNotices(const InputFrame& in) {
    for (const auto& n : in.notices)
        forEachHandling(kHandlesNotice, [&](Instance& i) { i.onSystemNotice(*this, n); });
}

// An alarm set to 3 before this pass goes to 2, 1 and then rings on the third pass.
void World::runAlarms() {
    forEachHandling(kHandlesAlarm, [&](Instance& i) {
        // Most instances have none set: one look at all twelve, without a branch for each.
        bool armed = false;
        for (int t : i.alarm) armed |= t > 0;
        if (!armed) return;
        for (int a = 0; a < kAlarmCount; ++a) {
            // An alarm handler may destroy or deactivate its own instance; its remaining alarms
            // must then stay silent.
            if (!live(&i)) return;
            auto& t = i.alarm[static_cast<std::size_t>(a)];
            if (t > 0 && --t == 0) {
                // Reset before the handler runs, so the handler can set the same alarm again
                // without losing it. One it sets at a higher index is already counted down in this
                // pass.
                t = -1;
                i.onAlarm(*this, a);
            }
        }
    });
}

void World::runInputHandlers() {
    // Each instance hears all of its keys, in ascending order, before the next instance is asked.
    auto eachKey = [&](const std::bitset<kKeyCount>& set, auto handler) {
        if (set.none()) return;
        forEachHandling(kHandlesKeys, [&](Instance& i) {
            for (int k = 1; k < kKeyCount; ++k) {
                if (!set[static_cast<std::size_t>(k)]) continue;
                if (!live(&i)) return;
                handler(i, static_cast<Key>(k));
            }
        });
    };
    // Copies: a handler that clears a key must not change who hears it this phase.
    auto held = keyboard_.heldKeys();
    // keyboard_ is asked again at each call, so a key that a handler has cleared since the copy
    // was taken is not passed on.
    eachKey(held, [&](Instance& i, Key k) { if (keyboard_.held(k)) i.onKeyHeld(*this, k); });
    auto pressed = keyboard_.pressedKeys();
    eachKey(pressed, [&](Instance& i, Key k) { if (keyboard_.pressed(k)) i.onKeyPressed(*this, k); });
    auto released = keyboard_.releasedKeys();
    eachKey(released, [&](Instance& i, Key k) { if (keyboard_.released(k)) i.onKeyReleased(*this, k); });
    // Goes by the copy, so a key pressed this frame and then cleared by a handler still counts as
    // pressed here.
    if (!pressed.any()) forEachHandling(kHandlesNoKey, [&](Instance& i) { i.onNoKeyPressed(*this); });
}

void World::runPointerHandlers() {
    double px = pointer_.x(), py = pointer_.y();
    forEachHandling(kHandlesPointer, [&](Instance& i) {
        Box b = i.box();
        // Settled once, before the handlers run: an instance that moves itself in onPointerEnter
        // is still treated as under the pointer for the rest of its turn.
        bool inside = b.contains(px, py);
        // Only the pointer's own move enters: an instance made or woken under a resting
        // pointer is entered once the pointer moves, or a still mouse would take a menu's
        // choice back from the keys.
        if (inside && !i.pointerInside_ && pointer_.moved()) {
            i.pointerInside_ = true;
            i.onPointerEnter(*this);
        } else if (!inside && i.pointerInside_) {
            i.pointerInside_ = false;
            i.onPointerLeave(*this);
        }
        // An instance under a resting pointer, though not yet entered, still gets the over,
        // pressed and released handlers.
        if (!live(&i) || !inside) return;
        i.onPointerOver(*this);
        if (live(&i) && pointer_.pressed()) i.onPointerPressed(*this);
        if (live(&i) && pointer_.released()) i.onPointerReleased(*this);
    });
    // These follow all the per-instance pointer handlers, and reach an instance wherever the
    // pointer is.
    if (pointer_.pressed()) forEachHandling(kHandlesGlobalPointer, [&](Instance& i) { i.onGlobalPointerPressed(*this); });
    if (pointer_.released()) forEachHandling(kHandlesGlobalPointer, [&](Instance& i) { i.onGlobalPointerReleased(*this); });
}

void World::runMotion() {
    forEachLive([&](Instance& i) {
        // The place before the move is what runContacts falls back to, so it is recorded even for
        // an instance that stands still.
        i.xprevious = i.x;
        i.yprevious = i.y;
        i.x += i.hspeed;
        i.y += i.vspeed;
    });
}

// Builds one yes or no for each registered type, following parents, so a contact named for a
// family covers its children. After that a type is answered by a single lookup.
bool World::learnContactTypes(Instance& a, TypeId t) {
    // Made again when a type is registered later than it was made.
    auto& met = a.contactTypesMet_;
    const TypeRegistry& types = TypeRegistry::global();
    met.assign(types.size(), 0);
    for (std::size_t u = 0; u < met.size(); ++u)
        met[u] = std::any_of(a.contacts_.begin(), a.contacts_.end(),
                             [&](TypeId c) { return types.isA(static_cast<TypeId>(u), c); });
    return met[static_cast<std::size_t>(t)] != 0;
}

// What a meets among the list's first n places, found once and kept: only the places added
// since are asked their type, and all of them again once the dead were cleared away or a's
// types grew.
void World::placeContacts(Instance& a, std::size_t n) {
    auto& p = a.contactPlaces_;
    // If 300 places were seen and the list now has 302, only 300 and 301 are checked; after a
    // purge that removed something, an index may name another instance, so the search restarts
    // from 0.
    if (p.clearing != clearings_ || p.types != a.contacts_.size()) {
        p.at.clear();
        p.seen = 0;
        p.clearing = clearings_;
        p.types = a.contacts_.size();
    }
    for (std::size_t k = p.seen; k < n; ++k)
        if (meetsType(a, types_[k])) p.at.push_back(static_cast<std::uint32_t>(k));
    p.seen = n;
}

// Solid contacts: back to the previous place, the handler, advance again, back again if
// still overlapping (speeds are kept).
void World::runContacts() {
    forEachLive([&](Instance& a) {
        if (a.contacts_.empty()) return;
        // Instances made during a's turn lie past n and wait for its next.
        const std::size_t n = list_.size();
        placeContacts(a, n);
        const std::vector<std::uint32_t>& places = a.contactPlaces_.at;
        // Between contacts nothing moves a: its box is made again after each.
        Box mine = a.box();
        std::size_t next = 0;
        while (next < places.size()) {
            const std::size_t k = places[next++];
            Instance* b = list_[k].get();
            if (b == &a || !live(b) || !mine.overlaps(b->box())) continue;
            // Read before the handler, which may change or destroy b: the step back and the
            // advance after it must agree on one answer.
            bool solid = b->solid;
            // A 52 wide mover goes from 100 to 104 and overlaps a wall at 152. It is put back at
            // 100; if the handler turns hspeed from 4 to -4 it ends at 96, and if the speed is
            // kept, 104 overlaps again and it returns to 100.
            if (solid) { a.x = a.xprevious; a.y = a.yprevious; }
            a.onContact(*this, *b);
            // The handler may have destroyed or deactivated a, whose turn then ends without
            // further contacts.
            if (!live(&a)) return;
            if (solid) {
                a.x += a.hspeed;
                a.y += a.vspeed;
                if (live(b) && a.box().overlaps(b->box())) { a.x = a.xprevious; a.y = a.yprevious; }
            }
            mine = a.box();
            // A type it took on in the handler counts from the next place on.
            if (a.contacts_.size() != a.contactPlaces_.types) {
                placeContacts(a, n);
                // The places may have been rebuilt, so the old position in them means nothing. As
                // they ascend, the first one past k carries on without visiting b twice; new
                // matches before k wait for the next frame.
                next = static_cast<std::size_t>(std::upper_bound(places.begin(), places.end(), k) - places.begin());
            }
        }
    });
}

void World::runAnimation() {
    forEachLive([&](Instance& i) {
        int frames = spriteFrames(i.sprite);
        if (frames <= 0 || i.imageSpeed == 0) return;
        i.imageIndex += i.imageSpeed;
        bool ended = false;
        // With 4 frames, 3.5 + 1 wraps to 0.5, and going backwards -0.5 wraps to 3.5. Adding
        // frames to a zero or tiny negative remainder can give 4 itself, which is turned into 0 to
        // stay in range.
        if (i.imageIndex >= frames) { i.imageIndex = std::fmod(i.imageIndex, frames); ended = true; }
        else if (i.imageIndex < 0) { i.imageIndex = std::fmod(i.imageIndex, frames) + frames; ended = true; if (i.imageIndex >= frames) i.imageIndex = 0; }
        // Called once at most per frame, even if a high speed passes the end several times.
        if (ended) i.onAnimationEnd(*this);
    });
}

void World::runDraw() {
    Canvas& c = *p_.canvas;
    c.beginScene();
    std::vector<Instance*>& order = drawOrder_;
    std::vector<Instance*>& overlays = overlayOrder_;
    const TypeRegistry& types = TypeRegistry::global();
    // Collected in creation order each frame, which is cheap beside sorting and is all that is
    // needed to notice a change.
    drawKeys_.clear();
    for (std::size_t k = 0; k < list_.size(); ++k) {
        Instance* i = list_[k].get();
        if (!live(i) || !i->visible) continue;
        drawKeys_.push_back({i, i->depth, types.handles(types_[k], kHandlesOverlay)});
    }
    // At rest nothing comes, goes or changes depth, and last frame's order stands.
    if (drawKeys_ != sortedFrom_) {
        // Copied before the sort, since the next frame's keys are compared in creation order; a
        // sorted copy would differ almost every time and force a new sort.
        sortedFrom_ = drawKeys_;
        // Larger depth is further back; equal depths keep creation order (so the few that
        // draw over the scene keep theirs among themselves).
        std::stable_sort(drawKeys_.begin(), drawKeys_.end(), [](const DrawKey& a, const DrawKey& b) { return a.depth > b.depth; });
        order.clear();
        overlays.clear();
        for (const DrawKey& d : drawKeys_) {
            order.push_back(d.i);
            if (d.overlay) overlays.push_back(d.i);
        }
    }
    // Asked again here because an earlier onDraw may have destroyed or deactivated an instance in
    // the list. The pointer itself is still good, as purge has not run.
    for (Instance* i : order)
        if (live(i)) i->onDraw(*this, c);
    c.beginOverlay();
    for (Instance* i : overlays)
        if (live(i)) i->onDrawOverlay(*this, c);
    c.endFrame();
}

// Closes the gaps without changing the order, on which drawing and first matches depend. For
// alive, dead, alive, the third moves to place 1 and the lists shrink to two. Pointers to the dead
// end here, so code that remembers an instance across frames should keep its id and ask find.
void World::purge() {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < list_.size(); ++k) {
        if (!list_[k]->alive_) continue;
        if (kept != k) {
            list_[kept] = std::move(list_[k]);
            types_[kept] = types_[k];
        }
        ++kept;
    }
    // Raised only when something was removed, so in a frame without losses the remembered contact
    // places stay valid.
    if (kept != list_.size()) ++clearings_;
    list_.resize(kept);
    types_.resize(kept);
}

} // namespace eng
