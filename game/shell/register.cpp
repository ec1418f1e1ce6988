/*
 * Registers the shell's object types by calling typeId on them, so that layouts and lookups by
 * name can find them. It has to run before the first such lookup, since criaPorNome only logs a
 * name it cannot find and creates nothing.
 */
#include "game/common/game.h"
#include "game/shell/oFundo.h"
#include "game/shell/oFundoLogo.h"
#include "game/shell/oIngles.h"
#include "game/shell/oMenuIdiomaNovo.h"
#include "game/shell/oPortugues.h"
#include "game/shell/oTitulo.h"
#include "game/shell/shell.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerShellTypes() {
    // The returned ids are dropped on purpose: the call itself is what counts, so these lines must
    // stay.
    oTransicao::typeId();
    oTransicaoSlide::typeId();
    oTransicaoSlideVolta::typeId();
    oFundoLogo::typeId();
    oMenu::typeId();
    oBotaoMenu::typeId();
    oHitMenuNovo::typeId();
    oMenuIdiomaNovo::typeId();
    oIngles::typeId();
    oPortugues::typeId();
    oTitulo::typeId();
    // Base types are listed beside the types derived from them.
    oPersonagemSubindo::typeId();
    oPersonagemCapa::typeId();
    oPersonagemCapa2::typeId();
    oPersonagemFinal::typeId();
    oPersonagemFinal2::typeId();
    oMusica::typeId();
    oMoitaInterna::typeId();
    oCamelo::typeId();
    oNuvemMundo4::typeId();
    oNuvemMundo5::typeId();
    oAnimaAgua::typeId();
    oArvorezinha1::typeId();
    oObstaculoInterno1Mundo5::typeId();
    oRaiosDeSol::typeId();
    oChuva::typeId();
    oCoroaFinal::typeId();
    oChao::typeId();
    oFundoTitulo::typeId();
    oFundoIdioma::typeId();
}

} // namespace quabrix
