#pragma once
// The scenery objects of the scene layouts, and the crown of the last level.
#include "game/shell/oAnimaAgua.h"
#include "game/shell/oArvorezinha1.h"
#include "game/shell/oCamelo.h"
#include "game/shell/oChuva.h"
#include "game/shell/oCoroaFinal.h"
#include "game/shell/oMoitaInterna.h"
#include "game/shell/oNuvemMundo4.h"
#include "game/shell/oNuvemMundo5.h"
#include "game/shell/oObstaculoInterno1Mundo5.h"
#include "game/shell/oRaiosDeSol.h"
