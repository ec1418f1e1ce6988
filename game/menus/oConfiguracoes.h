#pragma once
// The title options overlay: opens on the main menu's request (the global `options`), draws
// the veil, captions, header and close icon over a picture of the title, and closes on its
// close icon or the gamepad's Start or B.
#include "engine/core/world.h"
#include "game/play/sobreposicao.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oConfiguracoes : public eng::Object<oConfiguracoes>, public ControlSetup {
public:
    static constexpr const char* kName = "oConfiguracoes";

    int paused = 0;                            // 1 while the overlay is open
    eng::PictureId sprite = eng::kNoPicture;   // the title as it stood at opening
    int mPressedConfigCount = 0;
    int mPressedUnConfigCount = 0;

    // The overlay's buttons in the order of opening; all are suspended on closing.
    static std::vector<WidgetSobreposicao> widgets(eng::World& w);

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onPointerReleased(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;
    ~oConfiguracoes() override;

private:
    eng::Canvas* canvas_ = nullptr;
    void abre(eng::World& w);
    void fecha(eng::World& w);
};

} // namespace quabrix
