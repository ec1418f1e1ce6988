/*
 * Calls the type function of each object class used on the game-setup and level-select screens,
 * for its effect alone; the returned ids are dropped.
 */
#include "game/common/game.h"
#include "game/select/oAvancaMundo.h"
#include "game/select/oChangePlayer.h"
#include "game/select/oContinueProgresso.h"
#include "game/select/oFaseOK.h"
#include "game/select/oGameMode.h"
#include "game/select/oJogadorDois.h"
#include "game/select/oJogadorUm.h"
#include "game/select/oLevel.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/oMundo1p1.h"
#include "game/select/oPlayerMode.h"
#include "game/select/oVoltaMundo.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerSelectTypes() {
    oGameMode::typeId();
    oPlayerMode::typeId();
    oChangePlayer::typeId();
    oContinueProgresso::typeId();
    oJogadorUm::typeId();
    oJogadorDois::typeId();
    oMenuGameMode::typeId();
    oMundo1p1::typeId();
    oMenuFasesNovo::typeId();
    // The level buttons have a hundred types and no typeId of their own: oLevel::typeId() would
    // name the inherited oBotaoMenu type.
    oLevel::registerTypes();
    oFaseOK::typeId();
    oAvancaMundo::typeId();
    oVoltaMundo::typeId();
}

} // namespace quabrix
