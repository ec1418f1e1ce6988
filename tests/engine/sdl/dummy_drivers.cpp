// These tests never need a real screen, sound card or signal handling: SDL's dummy drivers
// are set before any test starts, unless the caller chose others.
#include <cstdlib>

namespace {
const bool kDriversSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    return true;
}();
} // namespace
