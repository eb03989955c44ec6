/*
 * Ranks positions by target and levels by rating, then pairs them rank by rank.
 */
#include "tools/solver/ChapterCurve.h"

#include <algorithm>
#include <numeric>

std::vector<size_t> ChapterCurve::Order(const std::vector<double>& ratings, const std::set<int>& rewardNumbers) {
    const size_t n = ratings.size();
    std::vector<double> target(n);
    // With five levels and a reward at 3 the targets are 1, 2, 5, 1, 5. Ties keep position order,
    // so the positions fill as 1, 4, 2, 3, 5, from easiest to hardest.
    for (size_t p = 0; p < n; ++p) {
        const int number = static_cast<int>(p) + 1;
        target[p] = number;
        if (rewardNumbers.count(number)) target[p] += REWARD_PEAK;
        if (rewardNumbers.count(number - 1)) target[p] -= BREATHER;
    }
    std::vector<size_t> positions(n), levels(n), order(n);
    std::iota(positions.begin(), positions.end(), 0);
    std::iota(levels.begin(), levels.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) { return target[a] < target[b]; });
    std::stable_sort(levels.begin(), levels.end(), [&](size_t a, size_t b) { return ratings[a] < ratings[b]; });
    for (size_t k = 0; k < n; ++k) order[positions[k]] = levels[k];
    return order;
}
