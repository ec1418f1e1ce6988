#pragma once
// The game-wide state every subsystem shares, under the names the game's routines use.
// One Globals lives with each world (tests get a fresh one per world).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/play/personagem.h"
#include "game/play/undo.h"

namespace eng { class Settings; }

namespace quabrix {

struct Globals {
    // --- shell: scenes, language, music, title -------------------------------------------
    int targetRoom = 0;
    std::string idioma = "ingles";          // "ingles" or "portugues"
    int passaTela = 0;
    eng::SoundId musica = eng::kNoSound;
    std::string musicaAtual, ondeEsta;
    int comeca = 1;
    int auxiliarMusica = 1;
    int clicaSom = 0;                       // 0 sound on, 1 off; never saved
    int options = 0;                        // the title options overlay is open
    int habilitaClima = 0;
    // What the title showed when the exit screen opened, woken again by No.
    std::vector<eng::InstanceId> tituloSuspenso;
    std::shared_ptr<const eng::Settings> settingsGuardadas;   // owns what `settings` points at

    // --- play: players, boxes, clock, pause, on-screen keys --------------------------------
    std::string playerMode = "onePlayer";   // "onePlayer", "twoPlayersOne", "twoPlayersTwo"
    std::string jogadorUm = "menino";
    std::string jogadorDois = "menina";
    // The two characters' pose sprites, each looked up when first asked for: the players ask
    // every frame.
    std::array<eng::SpriteId, 2 * kPoses> spritesPoses = [] {
        std::array<eng::SpriteId, 2 * kPoses> a{};
        a.fill(kSpriteAProcurar);
        return a;
    }();
    int gameOver = 0;
    int moveCaixa = 1;
    int pausado = 0;
    int contaTempo = 0;
    int touchControls = 1;
    int mudaSprite = 0, mudaSpriteDois = 0;
    eng::VirtualKeyId key_left = eng::kNoVirtualKey, key_right = eng::kNoVirtualKey,
                      key_up = eng::kNoVirtualKey, key_down = eng::kNoVirtualKey,
                      key_t = eng::kNoVirtualKey, key_p = eng::kNoVirtualKey,
                      key_enter = eng::kNoVirtualKey, key_control = eng::kNoVirtualKey,
                      key_leftTwo = eng::kNoVirtualKey, key_rightTwo = eng::kNoVirtualKey,
                      key_upTwo = eng::kNoVirtualKey, key_downTwo = eng::kNoVirtualKey;
    int habilitaUndo = 1;
    int undoInfinito = 0;
    int undoAtual = 0, undoAtualDois = 0;
    int liberaUndo = 0, liberaUndoDois = 0;
    PalavrasPasso playerUmPos, playerDoisPos;
    TabelaCaixas caixa, caixaDois;

    // --- records ---------------------------------------------------------------------------

    // --- select and menus ------------------------------------------------------------------
    // The overlay objects a help or credits picture suspended, woken again when it closes.
    std::vector<eng::InstanceId> sobreposicaoSuspensa;

    // The build's settings (addresses, board and achievement identifiers).
    const eng::Settings* settings = nullptr;
};

inline Globals& G(eng::World& w) { return w.user<Globals>(); }

} // namespace quabrix
