#pragma once
// What the two page slides share: they differ only in the direction they go.
#include "engine/core/world.h"

namespace quabrix {

struct SlideState {
    int currentframe = 0;
    double maxframes = 0;
    eng::PictureId sur_oldroom = eng::kNoPicture;
    eng::PictureId sur_newroom = eng::kNoPicture;
};

// direction +1: to the next scene, the old page leaving to the left; -1 the mirror.
void slideCreate(eng::World& w, eng::Instance& self, SlideState& s, int direction);
void slideStep(eng::World& w, eng::Instance& self, SlideState& s);
void slideDraw(eng::World& w, eng::Canvas& c, SlideState& s, int direction);
void slideDestroy(eng::World& w, SlideState& s);

} // namespace quabrix
