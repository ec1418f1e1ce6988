/*
 * Turns pointer events on a button into a selection in its controller, a pressed frame, a click
 * sound and an action. Derived classes supply the controller, the item and the action through
 * virtual hooks.
 */
#include "game/shell/oBotaoMenu.h"

#include "game/shell/oMenu.h"
#include "game/shell/shell.h"

namespace quabrix {

void oBotaoMenu::onCreate(eng::World& w) {
    const std::string& name = typeName();
    // A sprite that is already set is kept; otherwise a type named "oIngles" looks up "sIngles".
    if (sprite == eng::kNoSprite && name.size() > 1) sprite = w.sprite("s" + name.substr(1));
    imageSpeed = 0;
    imageIndex = 0;
}

void oBotaoMenu::playClick(eng::World& w) {
    if (clickUngated) w.audio().play("xClick", 1, false);
    else scr_toca_efeito(w, "xClick");
}

void oBotaoMenu::onPointerEnter(eng::World& w) {
    oMenu* m = menuController(w);
    int item = menuItem(w);
    // The default hooks return null and -1, so a button that overrides neither selects nothing.
    if (m && item >= 0) m->mpos = item;
}

void oBotaoMenu::onPointerPressed(eng::World& w) {
    if (hasPressedFrame) imageIndex = 1;
    if (click == Click::OnPress) playClick(w);
}

void oBotaoMenu::onPointerReleased(eng::World& w) {
    if (hasPressedFrame) imageIndex = 0;
    if (click == Click::OnRelease) playClick(w);
    // The action runs last, so nothing here touches the button after it.
    perform(w);
}

void oBotaoMenu::onPointerOver(eng::World& w) {
    if (restFrameWhileHovered && !w.pointer().held()) imageIndex = 0;
}

} // namespace quabrix
