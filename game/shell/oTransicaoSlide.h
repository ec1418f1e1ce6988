#pragma once
// Slides to the next scene: the old page leaves to the left, the new one comes in from the right.
#include "engine/core/world.h"
#include "game/shell/slide.h"

namespace quabrix {

class oTransicaoSlide : public eng::Object<oTransicaoSlide>, public SlideState {
public:
    static constexpr const char* kName = "oTransicaoSlide";
    static constexpr int kDirection = 1;

    void onCreate(eng::World& w) override { slideCreate(w, *this, *this, kDirection); }
    void onDestroy(eng::World& w) override { slideDestroy(w, *this); }
    void onStep(eng::World& w) override { slideStep(w, *this, *this); }
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override { slideDraw(w, c, *this, kDirection); }
};

} // namespace quabrix
