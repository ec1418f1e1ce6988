#pragma once
// The family of menu buttons: an item with an object of its own. Entering it with the
// pointer selects its item in its controller; pressing shows the pressed frame; releasing
// performs the item. Members derive from it and pick their variant in onCreate:
//
//   class oAjuda : public eng::Object<oAjuda, oBotaoMenu> {
//       void onCreate(eng::World& w) override {
//           oBotaoMenu::onCreate(w);      // animation stopped, frame 0, sprite "sAjuda"
//           click = Click::OnRelease;     // gated through scr_toca_efeito
//       }
//       oMenu* menuController(eng::World& w) override;   // whose mpos it sets
//       int menuItem(eng::World& w) override;            // which item it is
//       void perform(eng::World& w) override;            // what a release does
//   };
#include "engine/core/world.h"

namespace quabrix {

class oMenu;

class oBotaoMenu : public eng::Object<oBotaoMenu> {
public:
    static constexpr const char* kName = "oBotaoMenu";
    enum class Click { None, OnPress, OnRelease };

    bool hasPressedFrame = true;          // frame 1 while pressed, 0 at rest
    bool restFrameWhileHovered = false;   // frame 0 while the pointer rests with no button held
    Click click = Click::None;
    bool clickUngated = false;            // plays xClick directly, not through the sound gate

    virtual oMenu* menuController(eng::World&) { return nullptr; }
    virtual int menuItem(eng::World&) { return -1; }
    virtual void perform(eng::World&) {}

    // Sprite "s" + the type name without its "o", animation stopped on frame 0.
    void onCreate(eng::World& w) override;
    void onPointerEnter(eng::World& w) override;
    void onPointerPressed(eng::World& w) override;
    void onPointerReleased(eng::World& w) override;
    void onPointerOver(eng::World& w) override;

protected:
    void playClick(eng::World& w);
};

} // namespace quabrix
