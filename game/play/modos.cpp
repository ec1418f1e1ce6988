// Player modes, player 2's arrival, clearing the movement keys, restart at once.
#include "game/play/modos.h"

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPlayerArrows.h"
#include "game/play/oPlayerArrows2.h"
#include "game/shell/shell.h"

namespace quabrix {

bool algumaTeclaMovimento(eng::World& w) {
    for (eng::Key k : teclasMovimento)
        if (w.keyboard().held(k)) return true;
    return false;
}

bool scr_alterna_modo(eng::World& w) {
    // A reference into the globals, so the assignments below change the live mode before it is
    // saved.
    std::string& modo = G(w).playerMode;
    if (modo == "onePlayer") modo = "twoPlayersOne";
    else if (modo == "twoPlayersOne") modo = "onePlayer";
    else return false;
    auto ini = w.storage().open(kSaveGame);
    ini.writeString("preferencias", "modo", modo);
    ini.close();
    return true;
}

void scr_cria_jogador_dois(eng::World& w) {
    // Makes a repeated call harmless, as a second player 2 is never added.
    if (w.exists<oPlayerArrows2>()) return;
    oPlayerArrows* p1 = w.first<oPlayerArrows>();
    if (!p1) return;
    // With player 1 at (104, 104) the cells tried are (156, 104), (52, 104), (104, 156) and (104,
    // 52). If all four are taken, no player 2 appears and the mode stays as it is.
    const double candidatos[4][2] = {{52, 0}, {-52, 0}, {0, 52}, {0, -52}};
    for (const auto& c : candidatos) {
        const double cx = p1->x + c[0], cy = p1->y + c[1];
        if (!w.placeFree(*p1, cx, cy, {oParede::typeId(), oPlayerArrows2::typeId()})) continue;
        // Boxes are looked for separately, since the check above lists just walls and player 2.
        if (w.instanceAt(*p1, cx, cy, oMonte::typeId())) continue;
        w.create<oPlayerArrows2>(cx, cy);
        return;
    }
}

void scr_limpa_teclas_movimento(eng::World& w, bool tudo, bool solta) {
    for (eng::Key k : teclasMovimento) w.keyboard().clear(k);
    if (tudo) {
        w.keyboard().clearAll();
        w.pointer().clear();
    }
    // Releases are simulated after the clearing, and for all eight keys whether or not they were
    // held.
    if (solta) {
        using eng::Key;
        for (Key k : {Key::A, Key::S, Key::D, Key::W, Key::Left, Key::Right, Key::Down, Key::Up})
            w.keyboard().simulateRelease(k);
    }
}

void scr_reinicia_imediato(eng::World& w) {
    // The click and the counter belong to a level still being played; the scene restarts in either
    // case.
    if (G(w).gameOver == 0) {
        scr_toca_efeito(w, "xClick");
        if (oPlayerArrows* p1 = w.first<oPlayerArrows>())
            scr_envia_evento(w, "button_press_restart", p1->mPressedRestartCount);
    }
    w.restartScene();
}

} // namespace quabrix
