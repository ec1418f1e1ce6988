/*
 * Registers object types under unique names and works out how an instance's sprite lies and looks
 * in the world. A type's id is its index in three parallel lists, so add must extend them
 * together. The sprite's frame serves as the collision box of an instance without a mask.
 */
#include "engine/core/instance.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/world.h"

namespace eng {

TypeId TypeRegistry::add(std::string name, TypeId parent, std::function<std::unique_ptr<Instance>()> make,
                         std::uint32_t handles) {
    if (find(name) != kNoType) throw std::logic_error("object type registered twice: " + name);
    types_.push_back({std::move(name), parent, std::move(make)});
    parents_.push_back(parent);
    handles_.push_back(handles);
    return static_cast<TypeId>(types_.size() - 1);
}

TypeId TypeRegistry::find(std::string_view name) const {
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i].name == name) return static_cast<TypeId>(i);
    return kNoType;
}

Box Instance::spriteBoxAt(double px, double py) const {
    if (!world_ || sprite == kNoSprite || !world_->sprites().valid(sprite)) return {};
    const SpriteInfo& s = world_->sprites().info(sprite);
    double w = s.width * imageXScale, h = s.height * imageYScale;
    double left = px - s.xorigin * imageXScale, top = py - s.yorigin * imageYScale;
    // A negative scale mirrors the sprite about its origin, while a box needs a positive size.
    // With width 52, scale -1, origin 0 and px 100, the box runs from 48 to 100.
    if (w < 0) { left += w; w = -w; }
    if (h < 0) { top += h; h = -h; }
    return {left, top, w, h};
}

void Instance::drawSelf(World& w, Canvas& c) const {
    if (sprite == kNoSprite || !w.sprites().valid(sprite)) return;
    int frames = w.sprites().info(sprite).frames;
    int frame = static_cast<int>(std::floor(imageIndex));
    // The second modulo brings negative indexes into range: with 4 frames, -1 becomes 3.
    frame = ((frame % frames) + frames) % frames;
    c.drawSprite(sprite, frame, x, y, imageXScale, imageYScale, imageAngle, imageBlend, imageAlpha);
}

} // namespace eng
