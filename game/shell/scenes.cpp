// Start-up code of the shell's scenes, run after the placed objects' creation handlers.
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/oMenuIdiomaNovo.h"
#include "game/shell/por_nome.h"
#include "game/shell/shell.h"

namespace quabrix {

std::vector<eng::TypeId> objetosTitulo() {
    static const char* const kNomes[] = {"oConfiguracoes", "oTitulo",  "oPersonagemCapa", "oPersonagemCapa2",
                                         "oMenuNovo",      "oGooglePlus", "oFacebook"};
    std::vector<eng::TypeId> out;
    // tipoPorNome gives kNoType for a name without a registered type; such names are left out, so
    // the result may be shorter than kNomes.
    for (const char* n : kNomes)
        if (eng::TypeId t = tipoPorNome(n); t != eng::kNoType) out.push_back(t);
    return out;
}

void suspendeTituloParaSaida(eng::World& w, eng::Instance& caller) {
    std::vector<eng::InstanceId>& suspensos = G(w).tituloSuspenso;
    // Ids left from an earlier exit screen must go first, or ativaObjetosTitulo would look them up
    // again.
    suspensos.clear();
    // The menu makes fresh hit areas, and the music acts only when a scene starts.
    for (eng::Instance* i : w.allActive())
        if (!i->is<oHitMenuNovo>() && !i->is<oMusica>()) suspensos.push_back(i->id());
    // Must follow the loop, which reads the active instances: once they are suspended, there would
    // be nothing left to note.
    w.deactivateAllBut(caller);
}

void ativaObjetosTitulo(eng::World& w) {
    for (eng::TypeId t : objetosTitulo()) w.activate(t);
    std::vector<eng::InstanceId>& suspensos = G(w).tituloSuspenso;
    // Ids are kept instead of pointers, so an instance that findSuspended no longer returns is
    // simply skipped.
    for (eng::InstanceId id : suspensos)
        if (eng::Instance* i = w.findSuspended(id)) w.activate(*i);
    suspensos.clear();
}

void shellSceneStartup(eng::World& w, RoomIndex index) {
    Globals& g = G(w);
    switch (index) {
    case rooms::intro:
        g.comeca = 1;
        g.auxiliarMusica = 1;
        break;
    case rooms::idioma:
        // A menu that already exists is kept, so starting the scene never adds a second one.
        if (!w.exists<oMenuIdiomaNovo>()) w.create<oMenuIdiomaNovo>(0, 0);
        break;
    case rooms::titulo: {
        auto ini = w.storage().open(kSaveGame);
        // Read from the save each time the title starts; leIdioma falls back to "ingles", so
        // idioma gets a usable value even without a stored choice.
        g.idioma = leIdioma(ini);
        ini.close();
        break;
    }
    default: break;
    }
}

} // namespace quabrix
