#include "game/testing/game_harness.h"
