/*
 * Scores how hard a solved level is and reports worlds whose scores do not climb. The score feeds
 * a rank correlation against the order of the levels given, so the world check first sorts each
 * full set of twenty by level number, then tests that correlation and compares the median with the
 * world before. Faults come back as text lines, and an empty list means no rule was broken.
 */
#include "tools/solver/difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quabrix::levels {

double difficulty(const Figures& f) {
    // With 10 changes, 3 pushes away, an effort of 255 and 2 parts this is 10 + 6 + 4 * 8 - 2 =
    // 46. The 1 inside the logarithm keeps an effort of 0 defined.
    return f.changes + 2.0 * f.away + 4.0 * std::log2(1.0 + static_cast<double>(f.effort)) - 2.0 * (f.parts - 1);
}

double rankCorrelation(const std::vector<Figures>& levels) {
    const std::size_t n = levels.size();
    if (n < 2) return 1;
    auto key = [&](std::size_t i) { return std::pair{difficulty(levels[i]), levels[i].pushes}; };
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<double> rank(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && key(order[j + 1]) == key(order[i])) ++j;
        // Equal keys share the mean of their ranks: places 1 and 2, counted from 0, both get (1 +
        // 2) / 2 + 1 = 2.5.
        for (std::size_t k = i; k <= j; ++k) rank[order[k]] = static_cast<double>(i + j) / 2.0 + 1.0;
        i = j + 1;
    }
    // Pearson's correlation of the ranks, which stays right when some are shared.
    const double mean = (static_cast<double>(n) + 1.0) / 2.0;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i + 1) - mean, y = rank[i] - mean;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
    }
    // When the levels all have the same key, syy is 0 and the quotient would be 0 / 0.
    return syy == 0 ? 0 : sxy / std::sqrt(sxx * syy);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::vector<std::string> worldOrderFaults(const std::vector<Figures>& levels) {
    std::vector<std::string> faults;
    double previous = 0;
    int previousWorld = -1;
    for (int w = 0; w < 5; ++w) {
        std::vector<Figures> world;
        for (const auto& f : levels)
            if ((f.level - 1) / 20 == w) world.push_back(f);
        if (world.size() != 20) {
            // An incomplete world breaks the chain, so the next one is not compared with a median
            // from further back.
            previousWorld = -1;
            continue;
        }
        std::sort(world.begin(), world.end(), [](const Figures& a, const Figures& b) { return a.level < b.level; });
        char line[200];
        const double rho = rankCorrelation(world);
        if (rho < kLeastRankCorrelation) {
            std::snprintf(line, sizeof line,
                          "world %d: its levels do not rise in difficulty (rank correlation %.2f, at least %.2f)", w + 1,
                          rho, kLeastRankCorrelation);
            faults.emplace_back(line);
        }
        std::vector<double> values;
        for (const auto& f : world) values.push_back(difficulty(f));
        const double m = median(values);
        if (previousWorld >= 0 && m <= previous) {
            std::snprintf(line, sizeof line, "world %d: its median difficulty %.1f is not above world %d's %.1f", w + 1,
                          m, previousWorld + 1, previous);
            faults.emplace_back(line);
        }
        previous = m;
        previousWorld = w;
    }
    return faults;
}

}  // namespace quabrix::levels
