#pragma once
// The base of every object type, and the registry that knows their names and families.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/gfx/gfx.h"
#include "engine/input/input_frame.h"

namespace eng {

class World;
class Instance;

using TypeId = int;
constexpr TypeId kNoType = -1;
using InstanceId = std::int64_t;
constexpr InstanceId kNoInstance = 0;

// The handlers a type gives a body of its own, so that the world's passes need not call an
// empty one for each wall and floor tile of a scene. A type not told of has all.
enum Handles : std::uint32_t {
    kHandlesStep = 1u << 0,
    kHandlesKeys = 1u << 1,          // held, pressed, released
    kHandlesNoKey = 1u << 2,
    kHandlesPointer = 1u << 3,       // enter, leave, over, pressed, released
    kHandlesGlobalPointer = 1u << 4, // pressed or released anywhere
    kHandlesOverlay = 1u << 5,
    kHandlesNotice = 1u << 6,
    kHandlesAlarm = 1u << 7,         // alarms count down only where they can ring
    kHandlesAll = ~0u,
};

struct TypeInfo {
    std::string name;
    TypeId parent = kNoType;
    std::function<std::unique_ptr<Instance>()> make;
};

// Every object type registers itself once, by name, with its parent type (its family).
class TypeRegistry {
public:
    // Inline: asked for each instance each pass, where a call a time added up.
    static TypeRegistry& global() {
        static TypeRegistry r;
        return r;
    }
    TypeId add(std::string name, TypeId parent, std::function<std::unique_ptr<Instance>()> make,
               std::uint32_t handles = kHandlesAll);
    TypeId find(std::string_view name) const;
    const TypeInfo& info(TypeId t) const { return types_.at(static_cast<std::size_t>(t)); }
    bool isA(TypeId t, TypeId ancestor) const {
        while (t != kNoType) {
            if (t == ancestor) return true;
            t = parents_[static_cast<std::size_t>(t)];
        }
        return false;
    }
    std::size_t size() const { return types_.size(); }
    bool handles(TypeId t, std::uint32_t what) const { return (handles_[static_cast<std::size_t>(t)] & what) != 0; }

private:
    std::vector<TypeInfo> types_;
    // Each type's parent on its own: asked of every instance in every step, and walked in a
    // few bytes rather than through names and makers.
    std::vector<TypeId> parents_;
    std::vector<std::uint32_t> handles_;
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // Sharing at least one pixel: neighbouring cells only touch.
    bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

constexpr int kAlarmCount = 12;

class Instance {
    // What every pass over the world reads of each instance lies first, in the cache line of
    // its table of handlers: one line a pass where there were two or three.
    friend class World;
    bool alive_ = true;
    bool active_ = true;
    bool pointerInside_ = false;
    bool hasMask_ = false;

public:
    bool visible = true;
    bool persistent = false;   // lives on across a change of scene
    bool solid = false;        // movers that touch it are held back
    std::array<int, kAlarmCount> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    virtual ~Instance() = default;
    virtual TypeId dynamicType() const = 0;
    bool isA(TypeId t) const { return TypeRegistry::global().isA(dynamicType(), t); }
    template <class T> bool is() const { return isA(T::typeId()); }
    const std::string& typeName() const { return TypeRegistry::global().info(dynamicType()).name; }

    InstanceId id() const { return id_; }
    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    bool active() const { return active_; }

    double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    double hspeed = 0, vspeed = 0;
    SpriteId sprite = kNoSprite;
    double imageIndex = 0, imageSpeed = 1, imageXScale = 1, imageYScale = 1, imageAngle = 0, imageAlpha = 1;
    Color imageBlend = kWhite;
    int depth = 0;

    // The collision box relative to the position. Without one the sprite's frame is used.
    void setMask(double mx, double my, double w, double h) { mask_ = {mx, my, w, h}; hasMask_ = true; }
    Box box() const { return boxAt(x, y); }   // at the current position
    // As if placed at (px, py). A mask's box inline: walls and movers have one, and the
    // contacts pass asks it of each instance it visits.
    Box boxAt(double px, double py) const {
        return hasMask_ ? Box{px + mask_.x, py + mask_.y, mask_.w, mask_.h} : spriteBoxAt(px, py);
    }
    // The contact handler runs for overlapping instances of these types (and their children).
    void contactWith(TypeId t) {
        contacts_.push_back(t);
        contactTypesMet_.clear();
    }
    const std::vector<TypeId>& contactTypes() const { return contacts_; }
    bool pointerInside() const { return pointerInside_; }

    virtual void onCreate(World&) {}
    virtual void onDestroy(World&) {}
    virtual void onStep(World&) {}
    virtual void onAlarm(World&, int /*index*/) {}
    virtual void onKeyHeld(World&, Key) {}
    virtual void onKeyPressed(World&, Key) {}
    virtual void onKeyReleased(World&, Key) {}
    virtual void onNoKeyPressed(World&) {}   // a frame in which no key went down
    virtual void onPointerEnter(World&) {}
    virtual void onPointerLeave(World&) {}
    virtual void onPointerOver(World&) {}
    virtual void onPointerPressed(World&) {}
    virtual void onPointerReleased(World&) {}
    virtual void onGlobalPointerPressed(World&) {}
    virtual void onGlobalPointerReleased(World&) {}
    virtual void onContact(World&, Instance& /*other*/) {}
    virtual void onAnimationEnd(World&) {}
    virtual void onDraw(World& w, Canvas& c) { drawSelf(w, c); }
    virtual void onDrawOverlay(World&, Canvas&) {}
    virtual void onSystemNotice(World&, const SystemNotice&) {}

    // Draws the instance's own sprite as it stands.
    void drawSelf(World& w, Canvas& c) const;

private:
    Box spriteBoxAt(double px, double py) const;
    InstanceId id_ = kNoInstance;
    World* world_ = nullptr;
    Box mask_;
    std::vector<TypeId> contacts_;
    // For each type known when it was made, whether it is one of contacts_ or of their
    // families: asked of each instance the contacts pass has not yet placed.
    std::vector<char> contactTypesMet_;
    // Where in the world's list lie the instances of the types it meets, kept by the contacts
    // pass from frame to frame: at rest none come or go, and the pass visits these alone.
    struct ContactPlaces {
        std::vector<std::uint32_t> at;   // ascending
        std::size_t seen = 0;            // how much of the list has been looked at
        std::size_t types = 0;           // contacts_.size() then; contacts_ only grows
        std::uint64_t clearing = 0;      // the world's clearings then: one moves every place
    } contactPlaces_;
};

// Which handlers T or a type between it and Instance overrides: for a handler none of them
// overrides, &T::onStep and its like still name Instance's own member.
template <class T> constexpr std::uint32_t handlersOf() {
    auto own = [](auto mine, auto base) { return !std::is_same_v<decltype(mine), decltype(base)>; };
    std::uint32_t h = 0;
    if (own(&T::onStep, &Instance::onStep)) h |= kHandlesStep;
    if (own(&T::onKeyHeld, &Instance::onKeyHeld) || own(&T::onKeyPressed, &Instance::onKeyPressed) ||
        own(&T::onKeyReleased, &Instance::onKeyReleased))
        h |= kHandlesKeys;
    if (own(&T::onNoKeyPressed, &Instance::onNoKeyPressed)) h |= kHandlesNoKey;
    if (own(&T::onPointerEnter, &Instance::onPointerEnter) || own(&T::onPointerLeave, &Instance::onPointerLeave) ||
        own(&T::onPointerOver, &Instance::onPointerOver) || own(&T::onPointerPressed, &Instance::onPointerPressed) ||
        own(&T::onPointerReleased, &Instance::onPointerReleased))
        h |= kHandlesPointer;
    if (own(&T::onGlobalPointerPressed, &Instance::onGlobalPointerPressed) ||
        own(&T::onGlobalPointerReleased, &Instance::onGlobalPointerReleased))
        h |= kHandlesGlobalPointer;
    if (own(&T::onDrawOverlay, &Instance::onDrawOverlay)) h |= kHandlesOverlay;
    if (own(&T::onSystemNotice, &Instance::onSystemNotice)) h |= kHandlesNotice;
    if (own(&T::onAlarm, &Instance::onAlarm)) h |= kHandlesAlarm;
    return h;
}

// CRTP helper: `class oMonte : public eng::Object<oMonte> { static constexpr const char* kName = "oMonte"; };`
// A family member names its parent: `eng::Object<oPortaoFechado, oParede>`.
template <class Self, class Base = Instance>
class Object : public Base {
public:
    static TypeId typeId() {
        static const TypeId id = TypeRegistry::global().add(
            Self::kName, parentType(), [] { return std::unique_ptr<Instance>(new Self()); }, handlersOf<Self>());
        return id;
    }
    TypeId dynamicType() const override { return typeId(); }

private:
    static TypeId parentType() {
        if constexpr (std::is_same_v<Base, Instance>) return kNoType;
        else return Base::typeId();
    }
};

} // namespace eng
