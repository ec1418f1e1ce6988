/*
 * Defines an object that paints the whole scene and ends the program on Escape, and adds a scene
 * holding one of it at the origin.
 */
#include "game/app/placeholder.h"

#include <cmath>

#include "engine/core/instance.h"

namespace quabrix::app {

namespace {

class Placeholder : public eng::Object<Placeholder> {
public:
    static constexpr const char* kName = "QuabrixPlaceholder";
    void onStep(eng::World& w) override {
        if (w.keyboard().pressed(eng::Key::Escape)) w.endProgram();
    }
    void onDraw(eng::World& w, eng::Canvas& c) override {
        // A slow pulse, so a frozen window is told from a running one.
        double t = static_cast<double>(w.frameCount()) / eng::World::kFrameRate;
        // The sine runs from -1 to 1, so the shade stays between 20 and 60 and the blue part, 30
        // higher, reaches 90 at most: both fit a byte.
        auto shade = static_cast<std::uint8_t>(40 + 20 * std::sin(t * 2));
        c.fillRect(0, 0, w.sceneWidth(), w.sceneHeight(), {shade, shade, static_cast<std::uint8_t>(shade + 30)}, 1);
        c.fillRect(364, 208, 468, 312, {230, 170, 60}, 1);
        // With no font registered the text call gets kNoFont, not an index into an empty list.
        eng::FontId f = w.fonts().size() ? 0 : eng::kNoFont;
        c.drawText(f, "Quabrix", w.sceneWidth() / 2.0, 360, eng::HAlign::Center, eng::VAlign::Top, eng::kWhite, 1);
    }
};

} // namespace

void addPlaceholderScene(eng::World& w) {
    eng::SceneDef def;
    def.name = "placeholder";
    def.placements.push_back({Placeholder::typeId(), 0, 0});
    w.addScene(std::move(def));
}

} // namespace quabrix::app
