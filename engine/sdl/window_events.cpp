#include "engine/sdl/window_events.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if QUABRIX_X11
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace eng::sdl {

bool PumpGate::pumpNow(int waiting) {
    if (waiting != 0) busy_ = kBusyFrames;
    if (busy_ > 0) {
        --busy_;
        sincePump_ = 0;
        return true;
    }
    if (++sincePump_ < kAtLeastEvery) return false;
    sincePump_ = 0;
    return true;
}

WindowEvents::WindowEvents(SDL_Window* w) {
#if QUABRIX_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
#else
    (void)w;
#endif
}

int WindowEvents::waiting() {
#if QUABRIX_X11
    if (display_) {
        Display* d = static_cast<Display*>(display_);
        // Events that came in with the reply a present waited for are in Xlib's queue, with
        // nothing left on the socket.
        if (const int queued = XQLength(d); queued > 0) return queued;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        return ready != 0 ? 1 : 0;   // an error too: the pump finds out what it is
    }
#endif
    return -1;
}

} // namespace eng::sdl
