// The backend in a real X window (the suite runs this under Xvfb): most frames skip SDL's
// event pump, and a key must still reach the game in the frame after it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/sdl/sdl_platform.h"

// Last: Xlib's macros (None, Bool) would break the game's own names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace eng::sdl {
namespace {

class X11EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        sender = XOpenDisplay(nullptr);
        ASSERT_NE(sender, nullptr);
        BackendOptions o;
        o.scale = 1;
        o.vsync = false;
        o.title = "quabrix-x11-test-" + std::to_string(::getpid());
        o.warn = [](const std::string&) {};
        backend = std::make_unique<Backend>(o, sprites, fonts, sounds);
        ASSERT_EQ(backend->rendererName(), "software");
        window = findWindow(DefaultRootWindow(sender), o.title);
        ASSERT_NE(window, 0u);
        left = XKeysymToKeycode(sender, XK_Left);
    }
    void TearDown() override {
        backend.reset();
        if (sender) XCloseDisplay(sender);
    }

    ::Window findWindow(::Window w, const std::string& title) {
        char* name = nullptr;
        if (XFetchName(sender, w, &name) && name) {
            const bool it = title == name;
            XFree(name);
            if (it) return w;
        }
        ::Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        ::Window found = 0;
        if (XQueryTree(sender, w, &root, &parent, &kids, &n)) {
            for (unsigned k = 0; k < n && !found; ++k) found = findWindow(kids[k], title);
            if (kids) XFree(kids);
        }
        return found;
    }

    // A key tapped, as another client sends it; back once the server has passed it on.
    void tapLeft() {
        send(KeyPress, KeyPressMask);
        send(KeyRelease, KeyReleaseMask);
        XSync(sender, False);
    }
    void send(int type, long mask) {
        XEvent ev{};
        ev.xkey.type = type;
        ev.xkey.display = sender;
        ev.xkey.window = window;
        ev.xkey.root = DefaultRootWindow(sender);
        ev.xkey.keycode = left;
        ev.xkey.same_screen = True;
        XSendEvent(sender, window, True, mask, &ev);
    }

    // One frame as the game runs it: its input, then its picture, in which something moves
    // so that each one is presented.
    InputFrame frame() {
        InputFrame in = backend->poll();
        paintAndPresent();
        return in;
    }
    void paintAndPresent() {
        Canvas& c = backend->canvas();
        c.beginScene();
        c.fillRect(0, 0, 832, 520, Color{0, 0, 0}, 1);
        c.fillRect(moved % 400, 100, moved % 400 + 20, 120, Color{255, 255, 255}, 1);
        ++moved;
        c.endFrame();
        backend->present();
    }

    static bool hasLeftDown(const InputFrame& in) {
        return std::any_of(in.keys.begin(), in.keys.end(), [](const KeyEvent& k) { return k.key == Key::Left && k.down; });
    }

    void quiet(int frames) {
        for (int k = 0; k < frames; ++k) frame();
    }

    SpriteRegistry sprites;
    FontRegistry fonts;
    SoundRegistry sounds;
    std::unique_ptr<Backend> backend;
    Display* sender = nullptr;
    ::Window window = 0;
    KeyCode left = 0;
    int moved = 0;
};

// Each press comes at another point of the pump's own rhythm, after a second of nothing.
TEST_F(X11EventsTest, AKeyAfterAQuietWhileIsSeenInTheNextFrame) {
    for (int k = 0; k < 16; ++k) {
        quiet(60 + k);
        tapLeft();
        EXPECT_TRUE(hasLeftDown(frame())) << "press " << k;
    }
}

TEST_F(X11EventsTest, AKeyThatCameWhileAFrameWasPresentedIsSeenInTheNextFrame) {
    for (int k = 0; k < 16; ++k) {
        quiet(60 + k);
        ASSERT_FALSE(hasLeftDown(backend->poll()));
        tapLeft();
        // The present waits for the server's answer and reads the key along with it: the key
        // is then no longer on the connection, but in Xlib's queue.
        paintAndPresent();
        EXPECT_TRUE(hasLeftDown(frame())) << "press " << k;
    }
}

} // namespace
} // namespace eng::sdl
