/*
 * Reads the rated flag once from the save file and lets it decide which buttons, labels and plea
 * the exit screen has. The buttons and the menu are separate instances created here; the menu
 * reads the flag back through qualificaSaida, so both agree on the layout. Drawing adds the texts
 * over the picture on each draw.
 */
#include "game/menus/oTelaSair.h"

#include <string>

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// Texts mark their line breaks with '#'; the canvas breaks lines on '\n'.
std::string linhas(std::string texto) {
    // Works on its own copy, so the static texts stay unchanged. "a#b" becomes two lines.
    for (char& ch : texto)
        if (ch == '#') ch = '\n';
    return texto;
}
// The labels sit below their buttons' highlight (6 px around the button), clear of it.
constexpr double kAbaixoBotao = 18;   // from the middle of the screen; the buttons end at 0
constexpr double kAbaixoVoltar = 102;  // the back icon ends at 85
} // namespace

int qualificaSaida(eng::World& w) {
    const oTelaSair* tela = w.first<oTelaSair>();
    // Without an exit screen the answer is 0, which gives the menu its unrated, three-item shape.
    return tela ? tela->qualifica : 0;
}

void oTelaSair::onCreate(eng::World& w) {
    sprite = w.sprite("sTelaSair");
    imageSpeed = 0;
    depth = 100;   // under its buttons
    {
        auto ini = w.storage().open(kSaveGame);
        // The default "false" makes a save without this key count as unrated. Only the exact text
        // "true" counts as rated.
        qualifica = ini.readString("preferencias", "qualificacao", "false") == "true" ? 1 : 0;
        ini.close();
    }
    const double W = w.sceneWidth(), H = w.sceneHeight();
    if (!qualifica) {
        w.create<oAvaliar>(W / 2 - 100, H / 2 - 70);
        w.create<oConfirma>(W / 2 + 30, H / 2 - 70);
    } else {
        w.create<oConfirma>(W / 2 - 30, H / 2 - 70);
    }
    // Created last: the menu's setup depends on qualifica, which must already be set, and its
    // positions repeat the button coordinates used above.
    w.create<oMenuSair>(0, 0);
}

void oTelaSair::onDraw(eng::World& w, eng::Canvas& c) {
    drawSelf(w, c);
    const std::string& idioma = G(w).idioma;
    int l;
    // Any language other than these two leaves just the picture, with no labels.
    if (idioma == "ingles") l = 0;
    else if (idioma == "portugues") l = 1;
    else return;
    const double W = w.sceneWidth(), H = w.sceneHeight();
    const eng::Color branco{255, 255, 255}, cinza{64, 64, 64};
    const eng::FontId grande = w.font("fInterfaceSmall"), pequena = w.font("fUltraSmall");
    // Picks the entry for the current language, so each text pair must keep English first and
    // Portuguese second.
    auto texto = [&](eng::FontId f, const char* const (&t)[2], double tx, double ty, eng::Color cor) {
        c.drawText(f, linhas(t[l]), tx, ty, eng::HAlign::Center, eng::VAlign::Middle, cor, 1);
    };
    static const char* const kPergunta[2] = {"Do you really want to exit?", "Deseja realmente sair?"};
    static const char* const kAvaliar[2] = {"Rate", "Avaliar"};
    static const char* const kSim[2] = {"Yes", "Sim"};
    static const char* const kNao[2] = {"No", "Não"};
    static const char* const kPedido[2] = {
        "If you like this game,#please leave a gentle review#at Google Play Store",
        "Se você gostou do jogo,#por favor deixe seu review positivo#na Google Play Store"};
    texto(grande, kPergunta, W / 2, H / 2 - 135, branco);
    if (!qualifica) {
        // The label is centred 35 px right of the button's x: the button is created at W / 2 - 100
        // and the text stands at W / 2 - 65.
        texto(pequena, kAvaliar, W / 2 - 65, H / 2 + kAbaixoBotao, branco);
        texto(pequena, kSim, W / 2 + 65, H / 2 + kAbaixoBotao, branco);
    } else {
        texto(pequena, kSim, W / 2, H / 2 + kAbaixoBotao, branco);
    }
    texto(pequena, kNao, W - 45, kAbaixoVoltar, branco);
    if (!qualifica) texto(pequena, kPedido, W / 2, H / 2 + 175, cinza);
}

} // namespace quabrix
