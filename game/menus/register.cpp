#include "game/common/game.h"
#include "game/menus/menus.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerMenusTypes() {
    oMenuNovo::typeId();
    oGooglePlus::typeId();
    oFacebook::typeId();
    oTelaSair::typeId();
    oConfirma::typeId();
    oAvaliar::typeId();
    oConfirmaVoltar::typeId();
    oMenuSair::typeId();
    oTelaObrigado::typeId();
    oSons::typeId();
    oIdioma::typeId();
    oAjuda::typeId();
    oCreditos::typeId();
    oConquistas::typeId();
    oRankings::typeId();
    oConfiguracoes::typeId();
    oMenuOptionsNovo::typeId();
    oMenuPauseNovo::typeId();
    oTelaAjuda::typeId();
    oTelaCreditos::typeId();
    oFechar::typeId();
    oTelaTutorial::typeId();
}

} // namespace quabrix
