#pragma once
#include <cstddef>
#include <set>
#include <vector>

// The order a chapter's levels are played in, by rating: a steady climb in which each reward
// level is a small peak (harder than the levels around it) and the level after it a breather
// (easier than the reward it follows), the saw-tooth of a day's play with a treat at the top.
//
// Each position gets a target on that curve, position p (from 1) aiming at p, a reward level
// at p + REWARD_PEAK and the level after a reward at p - BREATHER; the levels, ranked by
// rating, then fill the positions ranked by target, so only the ranks of the ratings matter.
class ChapterCurve {
public:
    static constexpr double REWARD_PEAK = 2, BREATHER = 3;

    // For each position, the index into `ratings` of the level played there.
    static std::vector<std::size_t> Order(const std::vector<double>& ratings, const std::set<int>& rewardNumbers);
};
