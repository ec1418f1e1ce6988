#pragma once
// The big key buttons (226 by 50) of the pause and the end of a level. Each is bound to a
// letter: on creation it adds an on-screen key over its picture, so a touch acts as that
// key, and it acts when its key is released. Members give their key, row, picture and
// action; the key goes with the button.
#include "engine/core/world.h"
#include "engine/input/keys.h"

namespace quabrix {

class oBotaoTecla : public eng::Object<oBotaoTecla> {
public:
    static constexpr const char* kName = "oBotaoTecla";
    static constexpr double kLargura = 226, kAltura = 50;

    eng::VirtualKeyId teclaVirtual = eng::kNoVirtualKey;   // key_c, key_e, key_m, key_n, key_s
    int apertado = 0;                                      // apertado_c, ... : pressed look

    // What a member is.
    virtual eng::Key tecla() const { return eng::Key::None; }
    virtual double linhaY() const { return 0; }            // top, as a share of the scene height
    virtual const char* imagem() const { return ""; }
    virtual void acao(eng::World&) {}                      // on release of its key

    // Removes the button's on-screen key (also done when it is destroyed).
    void removeTecla(eng::World& w);

    void onCreate(eng::World& w) override;     // members that do more call this first
    void onDestroy(eng::World& w) override;
    void onKeyHeld(eng::World& w, eng::Key k) override;
    void onStep(eng::World& w) override;       // no key at all held: plain look
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;
    void onKeyReleased(eng::World& w, eng::Key k) override;
};

} // namespace quabrix
