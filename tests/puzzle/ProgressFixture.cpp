/*
 * Writes a small catalogue as JSON text on top of the base fixture's setup, so that progress tests
 * run on known levels and prices. SetUp only writes the document; the model stays unfilled until a
 * test or derived fixture calls LoadLevels.
 */
#include "tests/puzzle/ProgressFixture.h"

#include "puzzle/ZRKLevelModel.h"

namespace {

std::string Catalogue() {
    std::string levels;
    auto add = [&](const std::string& id, int reward) {
        levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId":")" + id +
                  R"(","Crop":"1|2","IsRewardLevel":)" + (reward ? "1" : "0") + R"(,"RewardDiamond":)" +
                  std::to_string(reward) + "}";
    };
    // Ten levels, 3 + 6 + 1. Only 1_3 gets a non-zero reward, and that reward also sets its
    // IsRewardLevel to 1.
    for (int n = 1; n <= 3; ++n) add("1_" + std::to_string(n), n == 3 ? 20 : 0);
    for (int n = 1; n <= 6; ++n) add("2_" + std::to_string(n), 0);
    add("3_1", 0);
    return R"({"LevelCfg":[)" + levels +
           R"(],"ChapterCfg":[)"
           R"({"ChapterId":1,"Name":"Spring","UnlockCondition":0,"UnlockDiamond":0},)"
           R"({"ChapterId":2,"Name":"Summer","UnlockCondition":3,"UnlockDiamond":50},)"
           R"({"ChapterId":3,"Name":"Autumn","UnlockCondition":30,"UnlockDiamond":90}]})";
}

}  // namespace

void ProgressFixture::SetUp() {
    GameFixture::SetUp();
    UseOwnSettings(true);
    WriteDocument("LevelConfig", Catalogue());
}

void ProgressFixture::LoadLevels() {
    auto& model = ZRKLevelModel::Inst();
    model.LoadLevelConfig();
    model.LoadUnlockChapter();
}
