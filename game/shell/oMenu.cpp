/*
 * Runs a menu from the parameters its derived class sets. Each step turns keys and pad buttons
 * into a new mpos, runs the action on a confirm key, then lets the pointer run or select items
 * through hit areas. botao holds the areas' ids in item order, so an index into it is also the
 * item's number. A closed gate puts the areas to sleep; an open one wakes them or makes a new set.
 */
#include "game/shell/oMenu.h"

#include <algorithm>

#include "game/shell/oHitMenuNovo.h"

namespace quabrix {

using eng::Key;
using eng::PadButton;

const MenuKeys kTeclasCima{Key::Up, Key::W, PadButton::PadUp};
const MenuKeys kTeclasBaixo{Key::Down, Key::S, PadButton::PadDown};
const MenuKeys kTeclasEsquerda{Key::Left, Key::A, PadButton::PadLeft};
const MenuKeys kTeclasDireita{Key::Right, Key::D, PadButton::PadRight};
const MenuKeys kConfirmaTodas{Key::Enter, Key::Space, PadButton::Face1, PadButton::Start};
const MenuKeys kConfirmaEspacoA{Key::Space, PadButton::Face1};

namespace {
// Highlights lie over the items they mark.
constexpr int kProfundidadeMenu = -100;
} // namespace

bool menuKeysPressed(eng::World& w, const MenuKeys& keys, int pad) {
    for (const MenuKey& k : keys) {
        // Keys and pad buttons share one integer code, and isPadButton tells which device to ask
        // before the code is cast back.
        bool down = k.isPadButton() ? w.gamepads().pressed(pad, static_cast<PadButton>(k.code))
                                    : w.keyboard().pressed(static_cast<Key>(k.code));
        if (down) return true;
    }
    return false;
}

int MenuAxis::step(eng::World& w, int pad) const {
    if (axis == None) return 0;
    const MenuKeys& back = axis == Vertical ? kTeclasCima : kTeclasEsquerda;
    const MenuKeys& forward = axis == Vertical ? kTeclasBaixo : kTeclasDireita;
    int s = 0;
    if (menuKeysPressed(w, back, pad)) s -= 1;
    if (menuKeysPressed(w, forward, pad)) s += 1;
    return s;
}

int MenuAxis::apply(int from, int s, int n) const {
    if (axis == None || s == 0 || n <= 0) return from;
    auto jump = [&](const std::vector<int>& table) {
        // An item beyond the table, or an entry outside 0..n-1, leaves the choice where it is.
        // With the table {1, 0, -1} and n = 3, item 0 goes to 1 and item 2 stays put.
        if (from < 0 || from >= static_cast<int>(table.size())) return from;
        int to = table[static_cast<std::size_t>(from)];
        return to >= 0 && to < n ? to : from;
    };
    switch (rule) {
    case Wrap: {
        // With n = 3, +1 from item 2 gives 3, which wraps to 0, and -1 from item 0 wraps to 2.
        int to = from + s;
        if (to < 0) to = n - 1;
        if (to > n - 1) to = 0;
        return to;
    }
    case OneTable: return jump(saltos);
    case PerDirection: return jump(s > 0 ? saltos : saltosVolta);
    }
    return from;
}

int oMenu::hitAreaCount() const {
    // The negative case must go first: with five items, 5 - (-1) would ask for six areas. A value
    // of 2 gives areas to items 0, 1 and 2.
    if (botoesSemTouch < 0) return 0;
    return std::max(0, itemCount() - botoesSemTouch);
}

void oMenu::onCreate(eng::World& w) {
    depth = kProfundidadeMenu;
    x = w.sceneWidth() / 2.0 - 115;
    y = w.sceneHeight() / 2.0 - 10;
    space = 60;
    // The defaults above come first so that setupMenu can replace them. The hit areas come after
    // it because they need the item table and the positions it fills in.
    setupMenu(w);
    scr_configura_controle(w, *this);
    if (hitAreasAtCreation) makeHitAreas(w);
}

void oMenu::makeHitAreas(eng::World& w) {
    // A set left asleep by an overlay is replaced, not piled up.
    for (eng::InstanceId id : botao)
        if (eng::Instance* h = w.findSuspended(id)) w.destroy(*h);
    botao.clear();
    for (int i = 0; i < hitAreaCount(); ++i) {
        // Items with no entry in menuX or menuY fall back to a column at x, spaced evenly: with y
        // = 100 and space = 60, item 2 lies at 220.
        double hx = i < static_cast<int>(menuX.size()) ? menuX[static_cast<std::size_t>(i)] : x;
        double hy = i < static_cast<int>(menuY.size()) ? menuY[static_cast<std::size_t>(i)] : y + space * i;
        botao.push_back(w.create<oHitMenuNovo>(hx, hy).id());
    }
}

void oMenu::suspendHitAreas(eng::World& w) {
    for (eng::InstanceId id : botao)
        if (eng::Instance* h = w.find(id)) w.deactivate(*h);
}

void oMenu::updateHitAreas(eng::World& w) {
    // This runs on every step with the gate open, so a set in place is kept and only its sleeping
    // areas are woken. A new set is made when botao is empty or no hit area exists.
    if (!botao.empty() && w.exists<oHitMenuNovo>()) {
        for (eng::InstanceId id : botao)
            if (eng::Instance* h = w.findSuspended(id)) w.activate(*h);
        return;
    }
    makeHitAreas(w);
}

int oMenu::hitAreaUnderPointer(eng::World& w, bool last) const {
    int found = -1;
    double px = w.pointer().x(), py = w.pointer().y();
    // The item table can shrink after the areas were made, so the walk stops at the smaller of the
    // two counts.
    for (int i = 0; i < static_cast<int>(botao.size()) && i < hitAreaCount(); ++i) {
        eng::Instance* h = w.find(botao[static_cast<std::size_t>(i)]);
        if (h && h->box().contains(px, py)) {
            found = i;
            if (!last) break;
        }
    }
    return found;
}

void oMenu::onStep(eng::World& w) {
    if (!menuGateOpen(w)) {
        suspendHitAreas(w);
        return;
    }
    if (hitAreaCount() > 0) updateHitAreas(w);

    int n = itemCount();
    move = moveAxis.step(w, pad);
    moveAlt = moveAltAxis.step(w, pad);
    mpos = moveAxis.apply(mpos, move, n);
    mpos = moveAltAxis.apply(mpos, moveAlt, n);
    afterMove(w);

    push = menuKeysPressed(w, confirmKeys, pad) ? 1 : 0;
    if (push) {
        menuAction(w);
        // The action may destroy or deactivate this menu, and then the rest of the step must not
        // run on it.
        if (!alive() || !active()) return;
    }

    if (pointerPressRuns && w.pointer().pressed()) {
        double px = w.pointer().x(), py = w.pointer().y();
        // The loop goes on after a match, so a press where areas overlap runs each of their items
        // in index order while the menu stays alive and active.
        for (int i = 0; i < static_cast<int>(botao.size()) && i < hitAreaCount(); ++i) {
            eng::Instance* h = w.find(botao[static_cast<std::size_t>(i)]);
            if (h && h->box().contains(px, py)) {
                mpos = i;
                menuAction(w);
                if (!alive() || !active()) return;
            }
        }
    }

    // Hover selects when the pointer moves onto an item or within it; a pointer resting
    // still leaves the keys' choice alone.
    if (hitAreaCount() > 0 && w.pointer().moved()) {
        // Hover is read last, so a confirm key acts on an item selected here from the next step
        // on.
        int p = hitAreaUnderPointer(w, true);
        if (p >= 0) mpos = p;
    }
}

void oMenu::drawHighlight(eng::World& w, eng::Canvas& c) {
    // A menu may have fewer highlights than items; an item without one is drawn with no mark.
    if (mpos < 0 || mpos >= static_cast<int>(highlights.size())) return;
    const MenuHighlight& h = highlights[static_cast<std::size_t>(mpos)];
    eng::SpriteId s = w.sprite(h.sprite);
    if (s == eng::kNoSprite) return;
    double hx = mpos < static_cast<int>(menuX.size()) ? menuX[static_cast<std::size_t>(mpos)] : x;
    double hy = mpos < static_cast<int>(menuY.size()) ? menuY[static_cast<std::size_t>(mpos)] : y;
    c.drawSprite(s, h.frame, hx, hy, 1, 1, 0, eng::kWhite, 1);
}

void oMenu::onDraw(eng::World& w, eng::Canvas& c) {
    // Each of the two draw handlers returns unless layer names its own pass, so the items and
    // highlight are drawn in one pass only.
    if (layer != MenuLayer::Scene || !menuGateOpen(w)) return;
    drawItems(w, c);
    drawHighlight(w, c);
}

void oMenu::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    if (layer != MenuLayer::Overlay || !menuGateOpen(w)) return;
    drawItems(w, c);
    drawHighlight(w, c);
}

void oMenu::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

} // namespace quabrix
