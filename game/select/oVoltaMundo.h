#pragma once
// The arrow to the previous page: a left release over it, or the gamepad's left shoulder.
#include "game/select/setaPagina.h"

namespace quabrix {

class oVoltaMundo : public SetaPagina<oVoltaMundo> {
public:
    static constexpr const char* kName = "oVoltaMundo";
    static constexpr const char* kSprite = "sVoltaMundo";
    static constexpr eng::PadButton kOmbro = eng::PadButton::ShoulderL;
    using Slide = oTransicaoSlideVolta;
};

} // namespace quabrix
