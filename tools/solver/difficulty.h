#pragma once
// How hard a level is for a person, from the measures that predict it, and the rule that
// each world rises in difficulty with its level numbers.

#include <cstddef>
#include <string>
#include <vector>

namespace quabrix::levels {

struct Figures {
    int level = 0;
    int pushes = 0;
    int changes = 0;            // fewest box changes among fewest-push solutions
    int parts = 1;              // independent parts of the fewest-change solution
    int away = 0;               // its pushes that take a box further from every goal tile
    std::size_t effort = 0;     // greedy best-first expansions until solved
};

// Turning from box to box, pushes that lead away from the goal tiles and the length of a
// greedy try make a level hard; a solution that falls apart into independent parts is
// easier than its length says.
double difficulty(const Figures& f);

// Spearman's rank correlation of the difficulty (pushes breaking ties, equal pairs sharing a
// mean rank) with the order of `levels`.
double rankCorrelation(const std::vector<Figures>& levels);

double median(std::vector<double> values);

inline constexpr double kLeastRankCorrelation = 0.8;

// Of each complete world of twenty levels: a rank correlation below kLeastRankCorrelation,
// and a median difficulty not above the previous complete world's.
std::vector<std::string> worldOrderFaults(const std::vector<Figures>& levels);

}  // namespace quabrix::levels
