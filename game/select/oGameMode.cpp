/*
 * Sets up the game-mode screen from the save and draws its texts. onCreate copies the saved mode
 * and characters into the globals, which the controls and figures read from then on, and then
 * creates the controls and their menu. onDraw reads the globals and not its own fields, so the
 * title and labels follow a mode change at once.
 */
#include "game/select/oGameMode.h"

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/select/oChangePlayer.h"
#include "game/select/oContinueProgresso.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/oPlayerMode.h"

namespace quabrix {

namespace {
constexpr eng::Color kLaranja{255, 160, 64};

struct TextosModo {
    const char* titulo[2];
    bool dois;   // two labels
};

// Gives null for an unknown mode, and onDraw then draws no text. The tables are static, so the
// returned pointer stays valid.
const TextosModo* textosDoModo(const std::string& modo) {
    static const TextosModo um{{"1 Player", "1 Jogador"}, false};
    static const TextosModo dois{{"2 Players", "2 Jogadores"}, true};
    static const TextosModo individual{{"2 Players Individual", "2 Jogadores Individual"}, true};
    if (modo == "onePlayer") return &um;
    if (modo == "twoPlayersOne") return &dois;
    if (modo == "twoPlayersTwo") return &individual;
    return nullptr;
}
} // namespace

void oGameMode::onCreate(eng::World& w) {
    imageSpeed = 0;
    sprite = w.sprite("sGameMode");
    depth = 10;   // behind the controls and the figures
    {
        auto ini = w.storage().open("SaveGame.sav");
        // The third argument stands in for a missing entry: without a save the screen starts with
        // one player, menino as player 1 and menina as player 2.
        selecaoModoJogador = ini.readString("preferencias", "modo", "onePlayer");
        personagemUm = ini.readString("preferencias", "jogador_um", "menino");
        personagemDois = ini.readString("preferencias", "jogador_dois", "menina");
        ini.close();
    }
    // The globals must be filled before the controls are created, because oPlayerMode's onCreate
    // reads playerMode to decide whether the two figures are made or removed.
    Globals& g = G(w);
    g.playerMode = selecaoModoJogador;
    g.jogadorUm = personagemUm;
    g.jogadorDois = personagemDois;
    if (g.idioma == "ingles") imageIndex = 0;
    if (g.idioma == "portugues") imageIndex = 1;

    const double cx = w.sceneWidth() / 2.0, cy = w.sceneHeight() / 2.0;
    // These three places are repeated in oMenuGameMode::setupMenu for the highlights; move both
    // together.
    if (!w.exists<oPlayerMode>()) w.create<oPlayerMode>(cx - 35, cy - 120);
    if (!w.exists<oChangePlayer>()) w.create<oChangePlayer>(cx - 35, cy);
    if (!w.exists<oContinueProgresso>()) w.create<oContinueProgresso>(cx - 115, cy + 150);
    if (!w.exists<oMenuGameMode>()) w.create<oMenuGameMode>(0, 0);
}

void oGameMode::onDraw(eng::World& w, eng::Canvas& c) {
    drawSelf(w, c);
    const Globals& g = G(w);
    int lingua = -1;
    if (g.idioma == "ingles") lingua = 0;
    if (g.idioma == "portugues") lingua = 1;
    const TextosModo* textos = textosDoModo(g.playerMode);
    // lingua indexes titulo, so -1 for an unknown language must not get past here.
    if (lingua < 0 || !textos) return;

    const double cx = w.sceneWidth() / 2.0, cy = w.sceneHeight() / 2.0;
    const auto centro = [&](const char* fonte, const std::string& texto, double x, double y, eng::Color cor) {
        c.drawText(w.font(fonte), texto, x, y, eng::HAlign::Center, eng::VAlign::Middle, cor, 1);
    };
    // High enough that the descenders clear the mode control's highlight below.
    centro("fInterfaceSmall", textos->titulo[lingua], cx, cy - 144, eng::kWhite);
    const std::string jogador = lingua == 0 ? "Player " : "Jogador ";
    if (textos->dois) {
        centro("fSuperSmall", jogador + "1", cx - 80, cy - 20, kLaranja);
        centro("fSuperSmall", jogador + "2", cx + 80, cy - 20, kLaranja);
    } else {
        centro("fSuperSmall", jogador + "1", cx, cy - 20, kLaranja);
    }
}

} // namespace quabrix
