// The play clock: whole seconds of the attempt and the running total.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;

// Runs the play clock frame by frame in a small room and checks it against times stored in the
// save file. Sixty steps make one counted second, so two of the tests step 59 frames, see no
// change, and step once more. Save values are written before entra, because the clock takes them
// up as the attempt starts. Total is kept apart from the split into hours, minutes and seconds.
const std::vector<std::string> kSala = {"#####", "#@-$#", "#####"};

struct Guardado {
    const char* nome;
    std::vector<std::pair<const char*, double>> tempo;   // section "Tempo" as stored
    double s, m, hr, total;                              // the clock at the start
    double s1, m1, hr1;                                  // after one counted second
};

class ClockStart : public PlayTest, public ::testing::WithParamInterface<Guardado> {};

TEST_P(ClockStart, ReadsTheStoredTotalsAndCountsOnFromThem) {
    for (const auto& [chave, valor] : GetParam().tempo) h.setSaveReal("SaveGame.sav", "Tempo", chave, valor);
    entra(kSala);
    oClock* c = w().first<oClock>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->seconds, GetParam().s);
    EXPECT_EQ(c->minutes, GetParam().m);
    EXPECT_EQ(c->hours, GetParam().hr);
    EXPECT_EQ(c->totalTime, GetParam().total);
    EXPECT_EQ(c->levelTime, 0);
    EXPECT_EQ(h.g().contaTempo, 1);
    h.step(59);
    EXPECT_EQ(c->levelTime, 0);
    h.step();
    EXPECT_EQ(c->levelTime, 1);
    EXPECT_EQ(c->totalTime, GetParam().total + 1);
    EXPECT_EQ(c->seconds, GetParam().s1);
    EXPECT_EQ(c->minutes, GetParam().m1);
    EXPECT_EQ(c->hours, GetParam().hr1);
}

// A value above 60 is loaded as stored, and the next carry sets it to 0 without keeping the
// excess: 75 seconds and 3 minutes become 0 and 4. With Total at 0, the stored 30 seconds and 4
// minutes are ignored.
INSTANTIATE_TEST_SUITE_P(Clock, ClockStart, ::testing::Values(
    Guardado{"NothingStored", {}, 0, 0, 0, 0, 1, 0, 0},
    Guardado{"NoTotalMeansZero", {{"Segundos", 30}, {"Minutos", 4}, {"Total", 0}}, 0, 0, 0, 0, 1, 0, 0},
    Guardado{"RollsIntoTheNextHour", {{"Segundos", 59}, {"Minutos", 59}, {"Horas", 2}, {"Total", 10799}},
             59, 59, 2, 10799, 0, 0, 3},
    Guardado{"SplitAndTotalAreSeparateCounts", {{"Horas", 5}, {"Total", 100}}, 0, 0, 5, 100, 1, 0, 5},
    Guardado{"StoredSecondsAboveSixty", {{"Segundos", 75}, {"Minutos", 3}, {"Total", 9}}, 75, 3, 0, 9, 0, 4, 0},
    Guardado{"StoredMinutesAboveSixty", {{"Segundos", 5}, {"Minutos", 70}, {"Total", 9}}, 5, 70, 0, 9, 6, 0, 1},
    Guardado{"HoursNeverRollOver", {{"Segundos", 59}, {"Minutos", 59}, {"Horas", 99}, {"Total", 1}},
             59, 59, 99, 1, 0, 0, 100}),
    [](const auto& info) { return std::string(info.param.nome); });

class Clock : public PlayTest {};

// Thirty frames pass before the pause; had they been kept, the second would have ended about 30
// frames after resuming instead of 60.
TEST_F(Clock, PausingDropsTheSecondUnderWayAndCountsAFullSecondAfterResuming) {
    entra(kSala);
    oClock* c = w().first<oClock>();
    h.step(30);
    h.tap(Key::Enter);   // opens
    h.step(200);
    EXPECT_EQ(c->levelTime, 0);
    h.tap(Key::Enter);   // closes: a fresh second starts
    h.step(59);
    EXPECT_EQ(c->levelTime, 0);
    h.step();
    EXPECT_EQ(c->levelTime, 1);
}

TEST_F(Clock, LeavingWithoutCompletingStoresNothing) {
    h.setSaveReal("SaveGame.sav", "Tempo", "Total", 50);
    entra(kSala);
    // Three hundred frames are five counted seconds, so a stored total would read 55, not 50.
    h.step(300);
    h.tap(Key::T);
    h.step();
    EXPECT_EQ(w().first<oClock>()->totalTime, 50);
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Tempo", "Total", -1), 50);
}

} // namespace
} // namespace quabrix
