#include "game/shell/slide.h"

#include "game/shell/easing.h"

namespace quabrix {

namespace {
constexpr int kProfundidadeSlide = -1000000;
} // namespace

void slideCreate(eng::World& w, eng::Instance& self, SlideState& s, int direction) {
    s.currentframe = 0;
    s.maxframes = w.frameRate() / 3.0;
    self.persistent = true;
    self.depth = kProfundidadeSlide;
    s.sur_oldroom = w.canvas().snapshotScene();
    // No bounds check: the arrows stand only on pages that have the neighbour.
    w.gotoScene(w.sceneIndex() + direction);
    w.deactivateAllBut(self);
}

void slideStep(eng::World& w, eng::Instance& self, SlideState& s) {
    s.currentframe += 1;
    if (s.currentframe > s.maxframes) {
        w.activateAll();
        w.destroy(self);
    }
}

void slideDraw(eng::World& w, eng::Canvas& c, SlideState& s, int direction) {
    // Made by an every-frame handler (a gamepad shoulder), the slide missed this frame's
    // count: this is still its first frame, and the old page must hide the change.
    if (s.currentframe == 0) s.currentframe = 1;
    if (s.currentframe == 2 && s.sur_newroom == eng::kNoPicture) {
        // Taken here, after the scene layer of this frame: the new scene as first drawn.
        s.sur_newroom = c.snapshotScene();
    }
    if (s.currentframe > 1) {
        double W = w.sceneWidth();
        double slide = EaseOutQuad(s.currentframe, 0, W, s.maxframes);
        double oldX = direction > 0 ? -slide : slide;
        double newX = direction > 0 ? W - slide : slide - W;
        if (s.sur_oldroom != eng::kNoPicture && c.pictureExists(s.sur_oldroom)) c.drawPicture(s.sur_oldroom, oldX, 0, 1);
        if (s.sur_newroom != eng::kNoPicture && c.pictureExists(s.sur_newroom)) c.drawPicture(s.sur_newroom, newX, 0, 1);
    } else if (s.currentframe == 1) {
        if (s.sur_oldroom != eng::kNoPicture && c.pictureExists(s.sur_oldroom)) c.drawPicture(s.sur_oldroom, 0, 0, 1);
    }
}

void slideDestroy(eng::World& w, SlideState& s) {
    eng::Canvas& c = w.canvas();
    if (s.sur_oldroom != eng::kNoPicture && c.pictureExists(s.sur_oldroom)) c.freePicture(s.sur_oldroom);
    if (s.sur_newroom != eng::kNoPicture && c.pictureExists(s.sur_newroom)) c.freePicture(s.sur_newroom);
    s.sur_oldroom = s.sur_newroom = eng::kNoPicture;
}

} // namespace quabrix
