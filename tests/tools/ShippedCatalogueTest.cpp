/*
 * Checks the built level catalogue as a whole: levels pass the level check, have enough distinct
 * crops, form one chain from the first level, and grow harder from chapter to chapter. The fixture
 * loads the level config into the model singleton before each test, and the first three tests walk
 * its levels and chapters. The last test reads the settings folder through the rating tool
 * instead, and compares the reward levels found there with the source table in chapters.json.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/LevelCheck.h"
#include "tools/solver/CatalogueRating.h"

namespace {

// The catalogue the build encodes into the settings folder, read through the game's loaders.
class ShippedCatalogueTest : public EngineFixture {
protected:
    // The engine fixture comes up first, then the config is loaded into the singleton that Model()
    // returns.
    void SetUp() override {
        EngineFixture::SetUp();
        ZRKLevelModel::Inst().LoadLevelConfig();
    }
    ZRKLevelModel& Model() { return ZRKLevelModel::Inst(); }
};

TEST_F(ShippedCatalogueTest, EveryLevelIsSolvableWithATidyTray) {
    auto ids = Model().GetAllLevelId();
    // The floor keeps the loop below from passing on an empty or truncated catalogue; adding
    // levels does not break it.
    ASSERT_GE(ids.size(), 151u);
    // CheckLevel returns an empty string for a good level, so a failure prints its reason beside
    // the level id.
    for (const std::string& id : ids) EXPECT_EQ(LevelCheck::CheckLevel(id), "") << id;
}

TEST_F(ShippedCatalogueTest, EveryPieceHasItsOwnCrop) {
    for (const std::string& id : Model().GetAllLevelId()) {
        const LevelData* level = Model().GetLevelData(id);
        std::vector<ObstacleData> obstacles;
        auto pieces = Model().LoadRoundSetting(id, obstacles);
        // Indexing a type that has no pieces yields an empty list, so a level without extra pieces
        // adds 0 here.
        size_t count = pieces[PiecesType::eNormal].size() + pieces[PiecesType::eInterfrence].size();
        EXPECT_GE(level->CropList.size(), count) << id;
        // A set drops repeats: five crops with one listed twice give 4 against 5 and fail.
        EXPECT_EQ(std::set<Crop>(level->CropList.begin(), level->CropList.end()).size(), level->CropList.size()) << id;
        for (Crop c : level->CropList) EXPECT_NE(Model().GetCropData(c), nullptr) << id;
    }
}

TEST_F(ShippedCatalogueTest, ChaptersFollowOneAnotherFromTheTutorial) {
    ASSERT_NE(Model().GetLevelData("1_1"), nullptr);
    EXPECT_EQ(Model().GetLevelData("1_1")->PieceCount, 3);
    // Starts at 1 for "1_1" itself, because the walk begins with its successor and ends at the
    // empty id.
    size_t reached = 1;
    for (std::string id = Model().GetNextLevel("1_1"); !id.empty(); id = Model().GetNextLevel(id)) {
        ASSERT_NE(Model().GetLevelData(id), nullptr) << id;
        ++reached;
    }
    EXPECT_EQ(reached, Model().GetAllLevelId().size());

    // With -1 as the start, a first chapter whose condition is 0 passes; equal conditions in
    // neighbouring chapters pass too.
    int chaptersOf30 = 0, lastCondition = -1;
    for (const auto& [id, chapter] : Model().GetAllChapter()) {
        chaptersOf30 += chapter.LevelCount == 30 ? 1 : 0;
        EXPECT_GE(chapter.UnlockCondition, lastCondition) << "chapter " << id;
        lastCondition = chapter.UnlockCondition;
        // A chapter opens for free before its flowers exceed the levels before it.
        int levelsBefore = 0;
        // Sums the chapters with a smaller id. After two chapters of 30 levels the condition may
        // be at most 60, and for the first chapter at most 0.
        for (const auto& [other, c] : Model().GetAllChapter())
            if (other < id) levelsBefore += c.LevelCount;
        EXPECT_LE(chapter.UnlockCondition, levelsBefore) << "chapter " << id;
    }
    EXPECT_GE(chaptersOf30, 5);
    ASSERT_NE(Model().GetChapterList(ChapterCategory::Base), nullptr);
    ASSERT_NE(Model().GetChapterList(ChapterCategory::Premium), nullptr);
}

TEST_F(ShippedCatalogueTest, DifficultyRisesWithinAndAcrossChaptersAndRewardsStayPut) {
    std::vector<CatalogueRating::Level> levels;
    std::string error;
    ASSERT_TRUE(CatalogueRating::Rate(BinDir() + "/Settings/Data", 4, levels, error)) << error;
    // The ordered map visits chapters by ascending number, which the comparison with the previous
    // mean relies on.
    std::map<int, std::vector<CatalogueRating::Level>> chapters;
    for (const auto& l : levels) {
        EXPECT_GE(l.rating.solutions, 1) << l.id;
        chapters[l.chapter].push_back(l);
    }
    // Divides by the length of the range, so it must not be empty. Chapters exist here only once a
    // level was added, and a third holds at least one level.
    auto mean = [](auto begin, auto end) {
        double sum = 0;
        for (auto it = begin; it != end; ++it) sum += it->rating.rating;
        return sum / static_cast<double>(end - begin);
    };
    std::ifstream table(SourceDir() + "/levels/chapters.json");
    const auto chapterTable = nlohmann::json::parse(table);
    double previous = -1;
    for (const auto& [chapter, list] : chapters) {
        const double m = mean(list.begin(), list.end());
        EXPECT_GT(m, previous) << "chapter " << chapter;
        previous = m;
        if (list.size() >= 3) {  // the last third plays harder than the first
            // Ten levels give a third of 3: the first three are compared with the last three, and
            // the middle four are left out.
            const auto third = static_cast<std::ptrdiff_t>(list.size() / 3);
            EXPECT_GT(mean(list.end() - third, list.end()), mean(list.begin(), list.begin() + third)) << chapter;
        }
        // A chapter without RewardLevels leaves the expected set empty, so none of its levels may
        // carry a reward. The table's keys are level numbers written as text.
        std::set<int> rewards, expected;
        for (const auto& l : list)
            if (l.reward) rewards.insert(l.number);
        for (const auto& row : chapterTable["ChapterCfg"])
            if (row["ChapterId"] == chapter && row.contains("RewardLevels"))
                for (const auto& [number, diamonds] : row["RewardLevels"].items()) expected.insert(std::stoi(number));
        EXPECT_EQ(rewards, expected) << "chapter " << chapter;
    }
}

}  // namespace
