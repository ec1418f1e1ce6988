#pragma once
// What the two page arrows share: they differ only in their shoulder button, their picture
// and the slide they start.
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "game/shell/shell.h"

namespace quabrix {

// Self gives kName, kSprite, kOmbro and the slide type Slide.
template <class Self>
class SetaPagina : public eng::Object<Self>, public ControlSetup {
public:
    void onCreate(eng::World& w) override {
        this->sprite = w.sprite(Self::kSprite);
        this->imageIndex = 0;
        this->imageSpeed = 0;
        scr_configura_controle(w, *this);
    }
    void onStep(eng::World& w) override {
        if (w.gamepads().pressed(pad, Self::kOmbro)) vira(w);
    }
    // The page turns on the release, also when the press began elsewhere.
    void onPointerReleased(eng::World& w) override {
        this->imageIndex = 0;
        vira(w);
    }
    void onPointerPressed(eng::World&) override { this->imageIndex = 1; }
    void onPointerOver(eng::World& w) override {
        if (!w.pointer().held()) this->imageIndex = 0;
    }
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override {
        scr_detecta_controle(w, *this, n);
    }

private:
    // No bounds test: the slide goes to the neighbouring scene, whatever it is. While a fade
    // or another slide runs the page stays, as a second change of scene would stack on it.
    void vira(eng::World& w) {
        if (transicaoEmCurso(w)) return;
        scr_toca_efeito(w, "xClick");
        w.create<typename Self::Slide>(0, 0);
    }
};

} // namespace quabrix
