/*
 * Fills one look record with sprites and fonts found by name, fixed colours and a callback that
 * words the buttons. Art and fonts are looked up once, when the record is built, while the
 * language is asked for again on each call for a word.
 */
#include "game/app/dialog_look.h"

#include <string>

namespace quabrix::app {

eng::sdl::ModalLook dialogLook(const eng::SpriteRegistry& sprites, const eng::FontRegistry& fonts,
                               std::function<bool()> portuguese) {
    using eng::sdl::ModalWord;
    eng::sdl::ModalLook look;
    look.panel = sprites.find("sPainelDialogo");
    // The menus' own highlight, fully grown.
    look.focus = sprites.find("sSelecionaMenu");
    // Frames count from 0, so a sprite of 10 frames gives 9. When the sprite was not found its
    // info is not read and the frame is 0.
    look.focusFrame = sprites.valid(look.focus) ? sprites.info(look.focus).frames - 1 : 0;
    const eng::SpriteId button = sprites.find("sBotaoDialogo");
    look.yes = {button, 0, 3};
    look.no = {button, 1, 4};
    look.close = {button, 2, 5};
    look.pressedDrop = 4.8;   // the depth of the buttons' face
    look.titleFont = fonts.find("fInterface");
    look.textFont = fonts.find("fInterfaceSmall");
    look.smallFont = fonts.find("fSuperSmall");
    look.tinyFont = fonts.find("fUltraSmall");
    look.buttonFont = fonts.find("fInterfaceSmall");
    const eng::Color ink{0x2B, 0x20, 0x40};
    look.title = {0x5A, 0x3C, 0xA8};
    look.text = ink;
    look.value = {0x1F, 0x6F, 0x8B};
    look.button = eng::kWhite;
    look.buttonShadow = ink;
    look.shade = ink;
    look.shadeAlpha = 0.55;
    look.word = [portuguese = std::move(portuguese)](ModalWord w) -> std::string {
        // An empty function counts as English; calling it untested would throw
        // std::bad_function_call.
        const bool pt = portuguese && portuguese();
        switch (w) {
        case ModalWord::Yes: return pt ? "Sim" : "Yes";
        case ModalWord::No: return pt ? "Não" : "No";
        case ModalWord::Close: return pt ? "Fechar" : "Close";
        }
        return {};
    };
    return look;
}

} // namespace quabrix::app
