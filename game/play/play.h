#pragma once
// Puzzle play: the players on the grid, boxes, goal tiles and the gate, undo, modes, the
// input funnel and on-screen keys, the play clock, the pause overlay and the key buttons.
// Other parts of the game include this one header.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/play/oAberto.h"
#include "game/play/oAberto2.h"
#include "game/play/oBotaoTecla.h"
#include "game/play/oClock.h"
#include "game/play/oContinuar.h"
#include "game/play/oControl.h"
#include "game/play/oFechado.h"
#include "game/play/oFechado2.h"
#include "game/play/oFinal.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPause.h"
#include "game/play/oPlayerArrows.h"
#include "game/play/oPlayerArrows2.h"
#include "game/play/oPortaoAberto.h"
#include "game/play/oPortaoFechado.h"
#include "game/play/oRecomecarPause.h"
#include "game/play/oSaidaFase.h"
#include "game/play/oVoltarMenu.h"
#include "game/play/personagem.h"
#include "game/play/sobreposicao.h"
#include "game/play/teclas_toque.h"
#include "game/play/undo.h"
#include "game/play/modos.h"

namespace quabrix {

// Restarts the current level through the fade (click and music eased back under the sound
// gate); sends no analytics event.
void scr_reinicia_fase(eng::World& w);

} // namespace quabrix
