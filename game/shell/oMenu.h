#pragma once
// The base of every menu controller. A concrete menu derives from oMenu, fills in its
// parameters in setupMenu() and supplies its action routine in menuAction():
//
//   class oMenuGameMode : public eng::Object<oMenuGameMode, oMenu> {
//   public:
//       static constexpr const char* kName = "oMenuGameMode";
//       void setupMenu(eng::World& w) override {
//           menu = {"gameMode", "changePlayer", "continue"};
//           menuX = {...}; menuY = {...};
//           mpos = 0;
//           moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
//           confirmKeys = kConfirmaTodas;
//           highlights = {{"sSelecionaConquistas", 0}, ...};
//           layer = MenuLayer::Overlay;
//       }
//       void menuAction(eng::World& w) override { scr_menu_game_mode(w, *this); }
//   };
//
// Every frame (onStep): gate, hit areas, the two axes in order, afterMove(), confirm keys
// (then menuAction), pointer press on hit areas (pointerPressRuns), hover on hit areas.
// A menu with an extra step of its own (the game-mode back key) overrides onStep, does its
// step and calls oMenu::onStep. The highlight of `mpos` is drawn on the menu's layer.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/shell/gamepad.h"

namespace quabrix {

// A key or a gamepad button (read on the menu's pad) that a menu listens to.
struct MenuKey {
    int code = 0;
    constexpr MenuKey(eng::Key k) : code(static_cast<int>(k)) {}          // NOLINT: implicit on purpose
    constexpr MenuKey(eng::PadButton b) : code(static_cast<int>(b)) {}    // NOLINT
    bool isPadButton() const { return code >= eng::kPadButtonFirst; }
    friend bool operator==(const MenuKey&, const MenuKey&) = default;
};
using MenuKeys = std::vector<MenuKey>;

// The direction groups: arrow, letter and d-pad.
extern const MenuKeys kTeclasCima;       // Up arrow, W, d-pad up
extern const MenuKeys kTeclasBaixo;      // Down arrow, S, d-pad down
extern const MenuKeys kTeclasEsquerda;   // Left arrow, A, d-pad left
extern const MenuKeys kTeclasDireita;    // Right arrow, D, d-pad right
// Confirm keys: Enter, Space, pad A and pad Start; or Space and pad A only (the pause and
// options menus, where Enter, Start and B belong to the overlay).
extern const MenuKeys kConfirmaTodas;
extern const MenuKeys kConfirmaEspacoA;

// True when any key of the group went down in this frame (keyboard, or `pad` for buttons).
bool menuKeysPressed(eng::World& w, const MenuKeys& keys, int pad);

// One axis of a menu and how a step on it moves `mpos`.
struct MenuAxis {
    enum Axis { None, Vertical, Horizontal };   // Up/Down or Left/Right
    enum Rule { Wrap, OneTable, PerDirection };
    Axis axis = None;
    Rule rule = Wrap;
    std::vector<int> saltos;          // OneTable: both directions; PerDirection: Down / Right
    std::vector<int> saltosVolta;     // PerDirection: Up / Left

    static MenuAxis none() { return {}; }
    static MenuAxis wrap(Axis a) { return {a, Wrap, {}, {}}; }
    static MenuAxis oneTable(Axis a, std::vector<int> table) { return {a, OneTable, std::move(table), {}}; }
    // upOrLeft: the item reached by Up (or Left) from each item; downOrRight likewise.
    static MenuAxis perDirection(Axis a, std::vector<int> upOrLeft, std::vector<int> downOrRight) {
        return {a, PerDirection, std::move(downOrRight), std::move(upOrLeft)};
    }
    // -1, 0 or +1 for this frame: Up/Left down -1, Down/Right down +1, both 0.
    int step(eng::World& w, int pad) const;
    // Where `step` takes `from` among n items.
    int apply(int from, int step, int n) const;
};

struct MenuHighlight {
    std::string sprite;   // e.g. "sSelecionaMenu"
    int frame = 0;
};

enum class MenuLayer { Scene, Overlay };

class oMenu : public eng::Object<oMenu>, public ControlSetup {
public:
    static constexpr const char* kName = "oMenu";

    // --- parameters, filled in by setupMenu() -------------------------------------------
    std::vector<std::string> menu;          // the item table; its size is the item count
    std::vector<double> menuX, menuY;       // each item's place: highlight and hit area
    int mpos = 0;
    double space = 60;
    MenuAxis moveAxis;                      // primary axis (applied first)
    MenuAxis moveAltAxis;                   // secondary axis (from where the first left mpos)
    MenuKeys confirmKeys;
    std::vector<MenuHighlight> highlights;  // one per item
    MenuLayer layer = MenuLayer::Scene;
    // Items at the end of the table with a button of their own; the others get hit areas.
    // -1: every item has its own button (no hit areas at all).
    int botoesSemTouch = -1;
    bool pointerPressRuns = false;          // a press on a hit area runs its item (main menu)
    bool hitAreasAtCreation = false;        // the end-of-level menu makes them at once

    // --- state --------------------------------------------------------------------------
    std::vector<eng::InstanceId> botao;     // the hit areas this menu holds
    int move = 0, moveAlt = 0;              // this frame's steps on the two axes (-1, 0, 1)
    int push = 0;                           // a confirm key went down this frame

    int itemCount() const { return static_cast<int>(menu.size()); }
    int hitAreaCount() const;

    // --- hooks --------------------------------------------------------------------------
    virtual void setupMenu(eng::World&) {}
    // The action routine, run with the controller as its scope on the reached `mpos`.
    virtual void menuAction(eng::World&) {}
    // While false the menu does nothing but keep its hit areas suspended, and draws nothing.
    virtual bool menuGateOpen(eng::World&) { return true; }
    virtual void afterMove(eng::World&) {}
    // Drawn before the highlight, on the menu's layer (the main menu's labels).
    virtual void drawItems(eng::World&, eng::Canvas&) {}

    // --- base behaviour -----------------------------------------------------------------
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;

    // Helpers the steps are made of, for menus that rearrange them.
    void updateHitAreas(eng::World& w);
    void suspendHitAreas(eng::World& w);
    void makeHitAreas(eng::World& w);
    // The hit-area item under the pointer, by index order; the last wins when last is set.
    int hitAreaUnderPointer(eng::World& w, bool last) const;
    void drawHighlight(eng::World& w, eng::Canvas& c);
};

} // namespace quabrix
