#pragma once
// The frame loop: scenes, instances, input, collisions, drawing. One thread runs it all.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/instance.h"
#include "engine/gfx/gfx.h"
#include "engine/input/input.h"

namespace eng {

class Storage;
class GameServices;
class Analytics;
class Browser;
class Dialog;
class SystemInfo;

struct ScenePlacement {
    TypeId type;
    double x, y;
};

struct SceneDef {
    std::string name;
    int width = 832, height = 520;
    std::vector<ScenePlacement> placements;   // created in this order on entry
    std::function<void(World&)> startup;      // runs after the placements' creation handlers
};

// Everything outside the world that it is handed. Pointers must outlive the world.
struct Platform {
    Canvas* canvas = nullptr;
    Audio* audio = nullptr;
    Storage* storage = nullptr;
    GameServices* services = nullptr;
    Analytics* analytics = nullptr;
    Browser* browser = nullptr;
    Dialog* dialog = nullptr;
    SystemInfo* system = nullptr;
    const SpriteRegistry* sprites = nullptr;
    const FontRegistry* fonts = nullptr;
    std::uint32_t seed = 0;   // 0: seed from the system
};

// Developer lines; silent on stderr unless enabled, always kept (bounded) for tests.
class DebugLog {
public:
    void setEcho(bool on) { echo_ = on; }
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    bool echo_ = false;
    std::vector<std::string> lines_;
};

class Random {
public:
    explicit Random(std::uint32_t seed);
    // A whole number from a to b, both included.
    int range(int a, int b);
    double real(double a, double b);
    void randomize();   // re-seed from the world's seed source
    void setSeed(std::uint32_t s) { gen_.seed(s); }

private:
    std::mt19937 gen_;
    std::mt19937 seeds_;
};

class World {
public:
    explicit World(const Platform& p);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static constexpr int kFrameRate = 60;
    int frameRate() const { return kFrameRate; }
    std::int64_t frameCount() const { return frame_; }

    // Scenes
    int addScene(SceneDef def);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const SceneDef& sceneDef(int index) const { return scenes_.at(static_cast<std::size_t>(index)); }
    int sceneIndex() const { return current_; }
    const std::string& sceneName() const;
    int sceneWidth() const;
    int sceneHeight() const;
    void gotoScene(int index);      // takes effect at the end of the frame
    void restartScene() { gotoScene(current_); }
    bool nextScene();               // false at the last scene
    bool previousScene();           // false at the first
    bool sceneChangePending() const { return pending_ >= 0; }
    void enterSceneNow(int index);  // outside the frame loop: start-up and tests

    // Instances. Creation runs the creation handler at once, inside the caller.
    Instance& createType(TypeId t, double x, double y);
    template <class T> T& create(double x, double y) { return static_cast<T&>(createType(T::typeId(), x, y)); }
    // Deferred: gone at once for every query, its memory kept until the end of the frame.
    void destroy(Instance& inst);
    void destroyAll(TypeId t);
    template <class T> void destroyAll() { destroyAll(T::typeId()); }

    bool exists(TypeId t) const { return first(t) != nullptr; }
    bool existsSuspended(TypeId t) const;         // alive, active or not
    int count(TypeId t) const;
    Instance* first(TypeId t) const;
    std::vector<Instance*> all(TypeId t) const;   // creation order
    // The same, with no list made, for what runs every frame; f creates nothing.
    template <class F> void forEachOf(TypeId t, F f) const {
        for (std::size_t k = 0; k < list_.size(); ++k)
            if (typed(k, t) && live(list_[k].get())) f(*list_[k]);
    }
    std::vector<Instance*> allActive() const;     // every type, creation order
    Instance* find(InstanceId id) const;          // alive and active only
    Instance* findSuspended(InstanceId id) const; // alive, active or not
    template <class T> bool exists() const { return exists(T::typeId()); }
    template <class T> bool existsSuspended() const { return existsSuspended(T::typeId()); }
    template <class T> int count() const { return count(T::typeId()); }
    template <class T> T* first() const { return static_cast<T*>(first(T::typeId())); }
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (Instance* i : all(T::typeId())) out.push_back(static_cast<T*>(i));
        return out;
    }
    template <class T> T* get(InstanceId id) const {
        Instance* i = find(id);
        return i && i->is<T>() ? static_cast<T*>(i) : nullptr;
    }
    std::size_t instanceCount() const;   // alive, active or not

    // Suspension: a suspended instance runs nothing, draws nothing and is not found.
    void deactivate(TypeId t);
    void deactivate(Instance& inst);
    void deactivateAll();
    void deactivateAllBut(const Instance& keep);
    void activate(TypeId t);
    void activate(Instance& inst) { inst.active_ = true; }
    void activateAll();
    template <class T> void deactivate() { deactivate(T::typeId()); }
    template <class T> void activate() { activate(T::typeId()); }

    // Collision queries on boxes.
    static bool aligned(const Instance& i, double cell = 52) ;
    bool placeFree(const Instance& asker, double px, double py, const std::vector<TypeId>& blockers) const;
    Instance* instanceAt(const Instance& asker, double px, double py, TypeId t) const;
    Instance* instanceAtPoint(double px, double py, TypeId t) const;
    bool overlaps(const Instance& a, const Instance& b) const { return a.box().overlaps(b.box()); }

    // Input
    Keyboard& keyboard() { return keyboard_; }
    Pointer& pointer() { return pointer_; }
    Gamepads& gamepads() { return gamepads_; }
    VirtualKeys& virtualKeys() { return virtualKeys_; }
    VirtualKeyId addVirtualKey(Key k, double vx, double vy, double w, double h) { return virtualKeys_.add(k, vx, vy, w, h); }
    void removeVirtualKey(VirtualKeyId id) { virtualKeys_.remove(id, keyboard_); }
    void clearInput();   // every key, the pointer's presses, the pads' presses

    // Platform
    Canvas& canvas() { return *p_.canvas; }
    Audio& audio() { return *p_.audio; }
    Storage& storage() { return *p_.storage; }
    GameServices& services() { return *p_.services; }
    Analytics& analytics() { return *p_.analytics; }
    Browser& browser() { return *p_.browser; }
    Dialog& dialog() { return *p_.dialog; }
    SystemInfo& system() { return *p_.system; }
    const SpriteRegistry& sprites() const { return *p_.sprites; }
    const FontRegistry& fonts() const { return *p_.fonts; }
    SpriteId sprite(std::string_view name) const;   // logs unknown names once
    FontId font(std::string_view name) const;
    SoundId sound(std::string_view name) const;
    int spriteFrames(SpriteId s) const;
    Random& random() { return random_; }
    DebugLog& log() { return log_; }

    void endProgram() { ended_ = true; }
    bool ended() const { return ended_; }

    // Game-wide state the game keeps with its world (one type per world).
    template <class T> T& user() {
        if (!user_) user_ = std::make_shared<T>();
        return *static_cast<T*>(user_.get());
    }

    // One frame, in fixed order: notices, timers, input handlers, every-frame handlers,
    // motion, contacts, animation, drawing, then a requested change of scene.
    void step(const InputFrame& in);

private:
    bool live(const Instance* i) const { return i && i->alive_ && i->active_; }
    template <class F> void forEachLive(F f);
    template <class F> void forEachHandling(std::uint32_t what, F f);
    void runNotices(const InputFrame& in);
    void runAlarms();
    void runInputHandlers();
    void runPointerHandlers();
    void runMotion();
    void runContacts();
    // Whether t is one of a's contact types or of their families.
    static bool meetsType(Instance& a, TypeId t) {
        const auto u = static_cast<std::size_t>(t);
        return u < a.contactTypesMet_.size() ? a.contactTypesMet_[u] != 0 : learnContactTypes(a, t);
    }
    static bool learnContactTypes(Instance& a, TypeId t);
    void placeContacts(Instance& a, std::size_t n);
    void runAnimation();
    void runDraw();
    void changeScene(int index);
    void purge();

    Platform p_;
    std::vector<SceneDef> scenes_;
    int current_ = -1;
    int pending_ = -1;
    std::vector<std::unique_ptr<Instance>> list_;
    // Each instance's type, beside it: queries by type and the contacts pass read these few
    // bytes, not every instance.
    std::vector<TypeId> types_;
    std::vector<Instance*> drawOrder_, overlayOrder_;   // kept from frame to frame
    // What the order was sorted from: the drawn instances in the list's order, with their
    // depths and whether they draw over the scene. The same again, the order stands.
    struct DrawKey {
        Instance* i;
        int depth;
        bool overlay;
        bool operator==(const DrawKey&) const = default;
    };
    std::vector<DrawKey> drawKeys_, sortedFrom_;
    bool typed(std::size_t k, TypeId t) const { return TypeRegistry::global().isA(types_[k], t); }
    // Clearings of the dead that removed any: the places in the list that instances keep are
    // good until the next.
    std::uint64_t clearings_ = 0;
    InstanceId nextId_ = 100001;
    std::int64_t frame_ = 0;
    Keyboard keyboard_;
    Pointer pointer_;
    Gamepads gamepads_;
    VirtualKeys virtualKeys_;
    Random random_;
    DebugLog log_;
    bool ended_ = false;
    std::shared_ptr<void> user_;
    mutable std::vector<std::string> unknownAssets_;
};

} // namespace eng
