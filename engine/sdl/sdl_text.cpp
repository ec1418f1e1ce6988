/*
 * Turns UTF-8 text into a white surface through SDL_ttf, and separately works out from a text's
 * size and anchor which whole pixel its corner lands on.
 */
#include "engine/sdl/sdl_text.h"

#include <cmath>

namespace eng::sdl {

SDL_Surface* renderText(TTF_Font* font, const std::string& utf8, HAlign h) {
    const SDL_Color white{255, 255, 255, 255};
    if (utf8.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    // The alignment is state held by the font, so it is set before every wrapped render.
    TTF_SetFontWrappedAlign(font, h == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : h == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT);
    // Wrap width 0 breaks only at newlines.
    return TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0);
}

SDL_Point textTopLeft(int w, int h, double x, double y, HAlign ha, VAlign va) {
    const double left = ha == HAlign::Left ? x : ha == HAlign::Center ? x - w / 2.0 : x - w;
    const double top = va == VAlign::Top ? y : va == VAlign::Middle ? y - h / 2.0 : y - h;
    // Floor keeps rounding even across zero: width 5 centred on 0 gives -2.5, then -2.
    return {static_cast<int>(std::floor(left + 0.5)), static_cast<int>(std::floor(top + 0.5))};
}

} // namespace eng::sdl
