#pragma once
// The level buttons oLevel1 .. oLevel100: one behaviour, parametrised by the level number.
// Each level still has its own registered type, so the page layouts name them.
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oLevel : public oBotaoMenu {
public:
    static constexpr int kLevels = 100;
    explicit oLevel(int numero) : numero(numero) {}

    // Registers the hundred types once; the type of level n, kNoType outside 1..100.
    static void registerTypes();
    static eng::TypeId typeOf(int n);

    eng::TypeId dynamicType() const override { return typeOf(numero); }

    const int numero;          // the level N
    double unlocked = 0;       // its progress value as read when the button was made

    int indice() const { return (numero - 1) % 10; }   // its place on the page
    // The scene it opens: its level, but level 1 goes through the tutorial picture until
    // it has been completed once.
    int destino() const;
    // Locked and showing the lock picture are one and the same.
    bool mostraBloqueio() const { return bloqueado_; }
    // Unless locked: the click, then the fade to its scene. Buttons keep no record of a
    // request, so every call asks again.
    void abre(eng::World& w);

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return indice(); }
    // A level opens on the press itself, not on the release.
    void onPointerPressed(eng::World& w) override;

private:
    bool bloqueado_ = false;
};

} // namespace quabrix
