#pragma once
// The pause controller of a level: opens and closes the pause overlay on request (the
// global `pausado`), and leaves the level on Backspace.
#include <vector>

#include "engine/core/world.h"
#include "game/play/sobreposicao.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oPause : public eng::Object<oPause>, public ControlSetup {
public:
    static constexpr const char* kName = "oPause";

    int paused = 0;                            // 1 while the overlay is open
    eng::PictureId sprite = eng::kNoPicture;   // the level's snapshot while open
    int mPressedPauseCount = 0;
    int mPressedUnPauseCount = 0;

    // The pause overlay's widgets, in the order of creation.
    static std::vector<WidgetSobreposicao> widgets(eng::World& w);

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onKeyHeld(eng::World& w, eng::Key k) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onKeyPressed(eng::World& w, eng::Key k) override;
    ~oPause() override;

private:
    eng::Canvas* canvas_ = nullptr;
    void abre(eng::World& w);
    void fecha(eng::World& w);
    void volta(eng::World& w);
};

} // namespace quabrix
