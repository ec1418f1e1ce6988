#pragma once
// The arrow to the next page: a left release over it, or the gamepad's right shoulder.
#include "game/select/setaPagina.h"

namespace quabrix {

class oAvancaMundo : public SetaPagina<oAvancaMundo> {
public:
    static constexpr const char* kName = "oAvancaMundo";
    static constexpr const char* kSprite = "sAvancaMundo";
    static constexpr eng::PadButton kOmbro = eng::PadButton::ShoulderR;
    using Slide = oTransicaoSlide;
};

} // namespace quabrix
