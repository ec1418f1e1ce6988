#pragma once
// The rising figures: the cover figures of the title and the figures of the last level's
// end screen. They rise 8 pixels a frame and stop at the line y = 195.
#include "engine/core/world.h"
#include "game/shell/oPersonagemCapa.h"
#include "game/shell/oPersonagemCapa2.h"
#include "game/shell/oPersonagemFinal.h"
#include "game/shell/oPersonagemFinal2.h"
#include "game/shell/oPersonagemSubindoBase.h"
