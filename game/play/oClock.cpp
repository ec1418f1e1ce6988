/*
 * Counts play time with an alarm that arms itself again after every counted second. Creation loads
 * the stored totals, starts the alarm and switches counting on through contaTempo. Once an alarm
 * finds contaTempo at 0 the chain ends, so resuming takes both the flag and a call to armaSegundo.
 */
#include "game/play/oClock.h"

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

void oClock::armaSegundo(eng::World& w) { alarm[kAlarmeSegundo] = w.frameRate(); }

void oClock::onCreate(eng::World& w) {
    {
        auto ini = w.storage().open(kSaveGame);
        segundos = ini.readReal("Tempo", "Segundos", 0);
        minutos = ini.readReal("Tempo", "Minutos", 0);
        horas = ini.readReal("Tempo", "Horas", 0);
        tempoTotal = ini.readReal("Tempo", "Total", 0);
        ini.close();
    }
    levelTime = 0;
    // A stored total of 0 makes the stored parts count as 0 too.
    if (tempoTotal == 0) {
        seconds = minutes = hours = totalTime = 0;
    } else {
        seconds = segundos;
        minutes = minutos;
        hours = horas;
        totalTime = tempoTotal;
    }
    armaSegundo(w);
    G(w).contaTempo = 1;
}

void oClock::onAlarm(eng::World& w, int index) {
    if (index != kAlarmeSegundo || G(w).contaTempo == 0) return;
    seconds += 1;
    levelTime += 1;
    totalTime += 1;
    // Seconds carry before minutes, so 0:59:59 becomes 1:00:00 within one alarm.
    if (seconds > 59) {
        seconds = 0;
        minutes += 1;
    }
    if (minutes > 59) {
        minutes = 0;
        hours += 1;
    }
    armaSegundo(w);
}

} // namespace quabrix
