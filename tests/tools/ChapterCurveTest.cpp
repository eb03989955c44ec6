/*
 * Checks the order in which a chapter's levels are played: Order returns indices into the ratings,
 * and Played turns them back into ratings to compare.
 */
#include <gtest/gtest.h>

#include "tools/solver/ChapterCurve.h"

namespace {

// The ratings in the order the curve plays them.
std::vector<double> Played(const std::vector<double>& ratings, const std::set<int>& rewards) {
    std::vector<double> out;
    for (size_t i : ChapterCurve::Order(ratings, rewards)) out.push_back(ratings[i]);
    return out;
}

TEST(ChapterCurveTest, ClimbsWithAPeakAtEachRewardAndABreatherAfter) {
    const std::vector<double> shuffled = {7, 3, 12, 1, 9, 5, 11, 2, 8, 4, 10, 6};
    struct Case {
        std::set<int> rewards;
        std::vector<double> played;
    };
    // Rewards are 1-based places. With a reward at 9, place 9 takes rating 10 and place 10 drops
    // back to 8. Place 12 is the last, so no breather follows it.
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{9}, {1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 11, 12}},
        {{4, 12}, {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) EXPECT_EQ(Played(shuffled, c.rewards), c.played) << c.rewards.size() << " rewards";
}

TEST(ChapterCurveTest, EqualRatingsKeepTheirOrder) {
    EXPECT_EQ(ChapterCurve::Order({5, 5, 5, 1}, {}), (std::vector<size_t>{3, 0, 1, 2}));
}

}  // namespace
