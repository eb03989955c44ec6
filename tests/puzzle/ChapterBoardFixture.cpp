/*
 * Prepares the chapter tests: it puts a small catalogue in place unless the shipped one is wanted,
 * loads levels and chapter unlocks from it, and starts the UI manager.
 */
#include "tests/puzzle/ChapterBoardFixture.h"

#include "puzzle/ZRKLevelModel.h"

namespace {

constexpr const char* CATALOGUE = R"({"LevelCfg":[
  {"LevelId":"1_1","Crop":"1|2"},{"LevelId":"1_2","Crop":"1|2"},{"LevelId":"2_1","Crop":"1|2"},{"LevelId":"3_1","Crop":"1|2"}],
 "ChapterCfg":[
  {"ChapterId":1,"Name":"Spring","UnlockCondition":0,"UnlockDiamond":0,"Category":1},
  {"ChapterId":2,"Name":"Summer","UnlockCondition":3,"UnlockDiamond":50,"Category":1},
  {"ChapterId":3,"Name":"Autumn","UnlockCondition":30,"UnlockDiamond":90,"Category":1}]})";

}  // namespace

void ChapterBoardFixture::SetUp() {
    GameFixture::SetUp();
    if (!mShippedLevels) {
        UseOwnSettings(true);
        // The document has to be written before the load below, which would otherwise not see it.
        WriteDocument("LevelConfig", CATALOGUE);
    }
    ZRKLevelModel::Inst().LoadLevelConfig();
    ZRKLevelModel::Inst().LoadUnlockChapter();
    StartUIManager();
}
