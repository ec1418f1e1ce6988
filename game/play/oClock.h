#pragma once
// The play clock: whole seconds of this attempt and the running total over all levels.
// It reads the stored totals on creation and never writes them.
#include "engine/core/world.h"

namespace quabrix {

class oClock : public eng::Object<oClock> {
public:
    static constexpr const char* kName = "oClock";
    static constexpr int kAlarmeSegundo = 0;

    double seconds = 0, minutes = 0, hours = 0, totalTime = 0, levelTime = 0;
    double segundos = 0, minutos = 0, horas = 0, tempoTotal = 0;   // as read at creation

    // Arms the one-second timer with a full second.
    void armaSegundo(eng::World& w);

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onDraw(eng::World&, eng::Canvas&) override {}
};

} // namespace quabrix
