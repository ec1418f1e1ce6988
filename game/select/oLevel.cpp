/*
 * Gives a hundred level buttons one implementation, each told apart by its number. A factory
 * registered per type builds the button, onCreate reads its progress from the save and picks the
 * lock or the completed marker, and abre starts the change of scene. Pointer presses and the level
 * cursor both end in abre, so its checks hold for both.
 */
#include "game/select/oLevel.h"

#include <array>
#include <memory>
#include <string>

#include "engine/storage/ini_file.h"
#include "game/select/oFaseOK.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/select.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// The static is filled on the first call only, so later calls register nothing again. Level n sits
// at index n - 1.
const std::array<eng::TypeId, oLevel::kLevels>& levelTypes() {
    static const auto ids = [] {
        std::array<eng::TypeId, oLevel::kLevels> out{};
        auto& reg = eng::TypeRegistry::global();
        for (int n = 1; n <= oLevel::kLevels; ++n)
            out[static_cast<std::size_t>(n - 1)] = reg.add(
                "oLevel" + std::to_string(n), oBotaoMenu::typeId(),
                [n] { return std::unique_ptr<eng::Instance>(new oLevel(n)); });
        return out;
    }();
    return ids;
}
} // namespace

void oLevel::registerTypes() { (void)levelTypes(); }

eng::TypeId oLevel::typeOf(int n) {
    if (n < 1 || n > kLevels) return eng::kNoType;
    return levelTypes()[static_cast<std::size_t>(n - 1)];
}

eng::TypeId oLevelType(int n) { return oLevel::typeOf(n); }

void oLevel::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);   // its own picture, sLevel + N, held on frame 0
    hasPressedFrame = false;
    click = Click::None;       // the click belongs to the opening
    {
        auto ini = w.storage().open(kSaveGame);
        unlocked = ini.readReal("Levels", "Level" + std::to_string(numero), 0);
        ini.close();
    }
    // A missing entry also reads as 0. A value other than 0 and 2 leaves the button open and
    // unmarked.
    if (unlocked == 0) {
        // Level 1 is always playable, though it stays 0 in the save until completed.
        if (numero == 1) {
            unlocked = 1;
        } else {
            sprite = w.sprite("sBlock");
            bloqueado_ = true;
        }
    } else if (unlocked == 2) {
        w.create<oFaseOK>(x, y);
        if (numero == kLevels) w.create<oCoroaFinal>(x, y);
    }
}

int oLevel::destino() const {
    if (numero == 1) return unlocked == 2 ? rooms::level1 : rooms::tutorial;
    // Level 2 goes to scene 18 and level 100 to scene 116, so this relies on those scenes being
    // numbered in level order.
    return numero + 16;
}

void oLevel::abre(eng::World& w) {
    if (mostraBloqueio() || transicaoEmCurso(w)) return;
    scr_toca_efeito(w, "xClick");
    scr_transicao(w, destino());
}

oMenu* oLevel::menuController(eng::World& w) { return w.first<oMenuFasesNovo>(); }

void oLevel::onPointerPressed(eng::World& w) { abre(w); }

} // namespace quabrix
