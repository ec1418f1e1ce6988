#include "game/common/game.h"
#include "game/play/play.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerPlayTypes() {
    oPlayerArrows::typeId();
    oPlayerArrows2::typeId();
    oMonte::typeId();
    oParede::typeId();
    oPortaoFechado::typeId();
    oPortaoAberto::typeId();
    oFechado::typeId();
    oAberto::typeId();
    oFechado2::typeId();
    oAberto2::typeId();
    oFinal::typeId();
    oSaidaFase::typeId();
    oControl::typeId();
    oClock::typeId();
    oPause::typeId();
    oBotaoTecla::typeId();
    oContinuar::typeId();
    oRecomecarPause::typeId();
    oVoltarMenu::typeId();
}

} // namespace quabrix
