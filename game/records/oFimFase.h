#pragma once
#include "engine/core/instance.h"

namespace quabrix {

// The level-complete banner, created by the completion at the centre of the scene.
class oFimFase : public eng::Object<oFimFase> {
public:
    static constexpr const char* kName = "oFimFase";
    int ligaDetectaControle = 0;
    int pad = 0;
    void onCreate(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
