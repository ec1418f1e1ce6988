// The progress reset offered by the main menu.
#include "engine/services/services.h"
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

std::string leIdioma(const eng::IniFile& ini) {
    return ini.readString("preferencias", "idioma", "ingles") == "portugues" ? "portugues" : "ingles";
}

void scr_questao_recomeca(eng::World& w) {
    if (transicaoEmCurso(w)) return;
    w.keyboard().clear(eng::Key::Backspace);
    const std::string& idioma = G(w).idioma;
    std::string pergunta;
    if (idioma == "ingles")
        pergunta = "Do you really want to restart your progress?#All save data will be lost.";
    else if (idioma == "portugues")
        pergunta = "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos.";
    else
        return;
    if (w.dialog().askYesNo(pergunta)) scr_recomeca(w);
}

void scr_recomeca(eng::World& w) {
    Globals& g = G(w);
    // The reset ends in a change of scene: while another runs, the progress stays.
    if (!g.passaTela || transicaoEmCurso(w)) return;

    std::string idioma;
    double segundos = 0, minutos = 0, horas = 0, total = 0;
    {
        auto ini = w.storage().open(kSaveGame);
        idioma = leIdioma(ini);
        segundos = ini.readReal("Tempo", "Segundos", 0);
        minutos = ini.readReal("Tempo", "Minutos", 0);
        horas = ini.readReal("Tempo", "Horas", 0);
        total = ini.readReal("Tempo", "Total", 0);
        ini.close();
    }
    // The six kept keys go into a fresh file that replaces the old one in one step, so a
    // crash halfway can lose neither the language nor the play totals.
    {
        auto ini = w.storage().openFresh(kSaveGame);
        ini.writeString("preferencias", "idioma", idioma);
        ini.writeString("preferencias", "tutorial", "false");
        ini.writeReal("Tempo", "Segundos", segundos);
        ini.writeReal("Tempo", "Minutos", minutos);
        ini.writeReal("Tempo", "Horas", horas);
        ini.writeReal("Tempo", "Total", total);
        ini.close();
    }
    g.idioma = idioma;
    scr_transicao(w, rooms::modo);
}

} // namespace quabrix
