/*
 * Plays the game frame by frame for the end-to-end tests, with the input a player would give.
 * start() opens a session on the test's save folder, the wait helpers step it until a condition
 * holds, and move() turns one letter into a key, pad or finger press and checks where the player
 * ends up. The save folder outlives quit(), so a second start() in the same test finds the
 * progress of the first. A wait or move that goes wrong throws through fail(), which leaves the
 * nested helpers at once.
 */
#include "tests/e2e/journey.h"

#include <fstream>
#include <sstream>

#include "game/layouts/solutions.h"
#include "game/play/oMonte.h"
#include "game/play/oPlayerArrows.h"
#include "game/shell/shell.h"

namespace fs = std::filesystem;

namespace quabrix::e2e {

const std::map<int, std::string>& solutions() {
    // Read on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<int, std::string> table = readSolutions(dataDir() + "/solutions.txt");
    return table;
}

void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

JourneyBase::JourneyBase() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would make nested folders:
    // "Both/Dialogs" becomes "Both-Dialogs".
    for (char& c : name)
        if (c == '/') c = '-';
    saveDir = fs::temp_directory_path() / ("quabrix-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(saveDir);
}

JourneyBase::~JourneyBase() {
    // The session ends before its folder is deleted. The error_code form is used because a
    // destructor must not throw.
    session_.reset();
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

void JourneyBase::quit() {
    if (!session_) return;
    // The log belongs to the session, so it is checked before the reset. EXPECT lets the loop
    // report each bad line and still close the session.
    for (const std::string& line : w().log().lines())
        EXPECT_EQ(line.rfind("unknown sprite", 0), std::string::npos) << line;
    framesBefore += session_->frames();
    session_.reset();
}

void JourneyBase::start(const std::string& shots) {
    quit();
    SessionOptions o;
    o.saveDir = saveDir;
    if (!shots.empty()) o.shotDir = shotRoot() / shots;
    session_ = std::make_unique<Session>(o);
}

void JourneyBase::waitFor(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
    // Tested before any step, so a condition that already holds costs no frame.
    if (pred()) return;
    if (s().stepUntil(pred, maxFrames) < 0)
        fail("scene " + w().sceneName() + ", frame " + std::to_string(s().frames()),
             "waited " + std::to_string(maxFrames) + " frames for " + what);
}

void JourneyBase::waitScene(int scene, int maxFrames) {
    // Both parts are needed: the scene can be the right one while its fade is still running.
    waitFor([&] { return w().sceneIndex() == scene && !transicaoEmCurso(w()); }, maxFrames,
            "scene " + std::to_string(scene) + " with its fade over");
}

void JourneyBase::settle(int maxFrames) {
    waitFor([&] { return !transicaoEmCurso(w()); }, maxFrames, "the fade or slide to end");
}

namespace {

bool standing(eng::World& w) {
    const oPlayerArrows* p = w.first<oPlayerArrows>();
    // Zero speed is not enough, as the player must also be aligned to the grid. A missing player
    // counts as standing, since the move may have ended the level.
    if (p && (p->hspeed != 0 || p->vspeed != 0 || !eng::World::aligned(*p))) return false;
    for (const oMonte* m : w.all<oMonte>())
        if (m->hspeed != 0 || m->vspeed != 0) return false;
    return true;
}

bool moving(eng::World& w) {
    const oPlayerArrows* p = w.first<oPlayerArrows>();
    return p && (p->hspeed != 0 || p->vspeed != 0);
}

// One move in the forms the three kinds of input need, with its offset in pixels. A cell is 52
// wide and y grows downwards, so up is -52.
struct Step {
    const char* key;       // SDL's name of player 1's key
    eng::Key virtualKey;   // the on-screen key that stands for it
    int padButton;
    double dx, dy;
};

Step stepOf(char c) {
    switch (c) {
    // Small and capital letters give the same step.
    case 'u': case 'U': return {"W", eng::Key::W, padButton::Up, 0, -52};
    case 'd': case 'D': return {"S", eng::Key::S, padButton::Down, 0, 52};
    case 'l': case 'L': return {"A", eng::Key::A, padButton::Left, -52, 0};
    case 'r': case 'R': return {"D", eng::Key::D, padButton::Right, 52, 0};
    default: throw std::runtime_error(std::string("not a move: ") + c);
    }
}

} // namespace

void JourneyBase::move(char c, Hand hand) {
    const Step st = stepOf(c);
    const std::string where = "scene " + w().sceneName() + ", move '" + std::string(1, c) + "'";
    const oPlayerArrows* p = w().first<oPlayerArrows>();
    if (!p) fail(where, "no player 1");
    // The target is fixed before the press: a player at x 104 moving right must end at 156.
    const double toX = p->x + st.dx, toY = p->y + st.dy;
    // The player vanishing also counts as a start, or a move that ends the level at once would
    // time out.
    auto started = [&] { return moving(w()) || !w().exists<oPlayerArrows>(); };
    switch (hand) {
    case Hand::Keys:
        // The key is held only until the player sets off, then released so that it does not ask
        // for a second cell. A blocked move fails here after 5 frames.
        s().keyDown(st.key);
        waitFor(started, 5, where + ": the player to set off");
        s().keyUp(st.key);
        break;
    case Hand::Pad:
        if (!s().pad()) fail(where, "no controller plugged in");
        s().pad()->setButton(st.padButton, true);
        waitFor(started, 5, where + ": the player to set off on the d-pad");
        s().pad()->setButton(st.padButton, false);
        break;
    case Hand::Touch: {
        const eng::VirtualKeys::Entry* key = nullptr;
        for (const auto& e : w().virtualKeys().entries())
            if (e.key == st.virtualKey) key = &e;
        if (!key) fail(where, "no on-screen key for it");
        const double x = key->x + key->w / 2, y = key->y + key->h / 2;
        // Press and release carry the same finger number, which is what pairs them.
        s().fingerDown(7, x, y);
        waitFor(started, 5, where + ": the player to set off on the on-screen key");
        s().fingerUp(7, x, y);
        break;
    }
    }
    // Waits for the boxes as well as the player, so the next move begins on a grid at rest.
    waitFor([&] { return standing(w()); }, 60, where + ": the grid to stand still");
    // Looked up again because the instance found earlier may be gone; with no player left there is
    // no position to check.
    if (const oPlayerArrows* after = w().first<oPlayerArrows>()) {
        if (after->x != toX || after->y != toY)
            fail(where, "player 1 at (" + std::to_string(after->x) + ", " + std::to_string(after->y) +
                            "), not (" + std::to_string(toX) + ", " + std::to_string(toY) + ")");
    }
}

void JourneyBase::play(const std::string& moves, Hand hand, const std::string& level) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Checked before each move, so the last one may end the level. If the player is gone when
        // i is 2, two moves were made.
        if (!w().exists<oPlayerArrows>()) fail(level, "the level ended after " + std::to_string(i) + " moves");
        move(moves[i], hand);
    }
}

void JourneyBase::clickOn(const eng::Instance& i) {
    const eng::Box b = i.box();
    s().click(b.x + b.w / 2, b.y + b.h / 2);
}

void JourneyBase::touchKey(eng::Key k) {
    const eng::VirtualKeys::Entry* key = nullptr;
    for (const auto& e : w().virtualKeys().entries())
        if (e.key == k) key = &e;
    if (!key) fail("scene " + w().sceneName(), "no on-screen key " + std::to_string(static_cast<int>(k)));
    const double x = key->x + key->w / 2, y = key->y + key->h / 2;
    // Unlike move(), this waits for no effect: one frame sees the finger down and the next sees it
    // up.
    s().fingerDown(9, x, y);
    s().step();
    s().fingerUp(9, x, y);
    s().step();
}

void JourneyBase::padTap(int button) {
    // A controller must be plugged in. The step between press and release lets a frame see the
    // button down.
    s().pad()->setButton(button, true);
    s().step();
    s().pad()->setButton(button, false);
    s().step();
}

} // namespace quabrix::e2e
