/*
 * Checks how the level model turns its documents into records: the catalogue, a level's pieces and
 * obstacles, a board's cells, and the assignment of test variants. Each test writes encrypted JSON
 * into its own settings folder, calls one of the model's load methods and compares the result. The
 * model is a singleton, so a test that needs several catalogues runs the fixture's teardown and
 * setup between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKDes.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// The level documents of each test live in a settings folder of its own.
class ZRKLevelModelConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mSettings = mDataDir / "Settings";
        std::filesystem::create_directories(mSettings / "Data");
        platform::Engine::Get().SetSettingsPath(mSettings.string() + "/");
    }
    void Document(const std::string& name, const std::string& json) {
        // The documents are stored DES-encrypted, so the JSON has to go through the cipher before
        // the model can read it.
        ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(ZRKDes::Bytes(json.begin(), json.end()));
        // The stream is a temporary: it is destroyed at the end of the statement, which flushes
        // and closes the file before a load opens it.
        std::ofstream(mSettings / "Data" / (name + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    }
    // `extra` is pasted directly after the closing bracket of ChapterCfg, so it has to bring its
    // own leading comma.
    void Catalogue(const std::string& levels, const std::string& chapters, const std::string& extra = "") {
        Document("LevelConfig", R"({"LevelCfg":[)" + levels + R"(],"ChapterCfg":[)" + chapters + "]" + extra + "}");
    }
    // Four levels, which keeps the 3k + 1 count. Level 2_2 has no crops and chapter 2 no unlock
    // fields or category, so that the defaults can be checked.
    void StandardCatalogue() {
        Catalogue(
            R"({"LevelId":"1_1","Crop":"3|1|2"},{"LevelId":"2_1","Crop":"1|2","IsRewardLevel":1,"RewardDiamond":7},
                   {"LevelId":"2_2"},{"LevelId":"2_3","Crop":"4|5"})",
            R"({"ChapterId":1,"Name":"One","Category":0},{"ChapterId":2,"Name":"Two"})",
            R"(,"CropCfg":[{"CropId":3,"Offset1":"1,2,3","Offset2":"0,0,0","Offset3":"-1.5,2,0"}],
                    "LevelAniTestCfg":[{"Id":1,"Weight":0,"StartIdx":1},{"Id":2,"Weight":5,"StartIdx":2}],
                    "LevelMapScaleTest":[{"Id":1,"Weight":1,"Scale":1.0},{"Id":2,"Weight":1,"Scale":1.3}])");
    }
    ZRKLevelModel& Model() { return ZRKLevelModel::Inst(); }
    // Returns the message of the AssertError that `load` throws, or an empty string when nothing
    // is thrown. Another kind of exception passes through and fails the test.
    std::string AssertText(const std::function<void()>& load) {
        try {
            load();
        } catch (const AssertError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path mSettings;
};

TEST_F(ZRKLevelModelConfigTest, LevelIdsSplitIntoChapterNumberAndRound) {
    struct Case {
        const char* id;
        int chapter, num, round;
    };
    // The rounds repeat in threes, as (num - 1) % 3 + 1: level 9 gives 8 % 3 + 1 = 3, and level 10
    // starts again at 1.
    for (const Case& c : {Case{"2_7", 2, 7, 1}, Case{"2_9", 2, 9, 3}, Case{"2_10", 2, 10, 1}, Case{"1_1", 1, 1, 1}}) {
        EXPECT_EQ(ZRKLevelManager::GetLevelChapter(c.id), c.chapter) << c.id;
        EXPECT_EQ(ZRKLevelManager::GetLevelNum(c.id), c.num) << c.id;
        EXPECT_EQ(ZRKLevelManager::GetLevelRound(c.id), c.round) << c.id;
    }
    // Both parsers run in one expression, so an id passes as soon as either of them throws.
    for (const char* bad : {"27", "2_x", "2_7_1", "_3", ""})
        EXPECT_THROW((void)(ZRKLevelManager::GetLevelChapter(bad) + ZRKLevelManager::GetLevelNum(bad)), AssertError)
            << bad;
}

TEST_F(ZRKLevelModelConfigTest, CatalogueRecordsDefaultsAndSuccessors) {
    StandardCatalogue();
    Model().LoadLevelConfig();
    const LevelData* l = Model().GetLevelData("2_1");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->CropList, (std::vector<Crop>{Crop::eStrawberry, Crop::eTomato}));
    EXPECT_TRUE(l->IsRewardLevel);
    EXPECT_EQ(l->RewardDiamond, 7);
    // The document has no piece count; it follows the crop list, so a level without crops gets 0.
    EXPECT_EQ(Model().GetLevelData("2_2")->PieceCount, 0);
    const ChapterData* two = Model().GetChapterData(2);
    // Chapter 2 leaves out its unlock fields, so these are the defaults: a chapter with no price
    // configured is practically out of reach.
    EXPECT_EQ(two->UnlockCondition, 99999);
    EXPECT_EQ(two->UnlockDiamond, 999);
    EXPECT_EQ(two->LevelCount, 3);
    EXPECT_EQ(two->Category, ChapterCategory::Base);
    EXPECT_EQ(Model().GetChapterList(ChapterCategory::Guide)->front()->ChapterId, 1);
    EXPECT_EQ(Model().GetChapterCount(), 2);
    // Successors follow the catalogue across chapters, from 1_1 to 2_1, and the last level has an
    // empty one.
    EXPECT_EQ(Model().GetNextLevel("1_1"), "2_1");
    EXPECT_EQ(Model().GetNextLevel("2_2"), "2_3");
    EXPECT_EQ(Model().GetNextLevel("2_3"), "");
    // 2_1 and 2_3 list two crops each; 1_1 lists three and 2_2 none, so both stay out.
    EXPECT_EQ(*Model().GetPieceCountLevelList(2), (std::vector<std::string>{"2_1", "2_3"}));
    EXPECT_EQ(Model().GetCropData(Crop::eRaspberry)->OffsetList[2].x, -1.5f);
    EXPECT_EQ(Model().GetAllLevelId(), (std::vector<std::string>{"1_1", "2_1", "2_2", "2_3"}));
}

TEST_F(ZRKLevelModelConfigTest, BrokenCataloguesFailLoudlyAndAMissingOneQuietly) {
    // No document has been written yet: the load must leave an empty model and not throw.
    Model().LoadLevelConfig();
    EXPECT_TRUE(Model().GetAllLevelId().empty());
    struct Case {
        std::string levels, chapters, extra, message;
    };
    // In order: two levels, which is not 3k + 1; a chapter without levels; a crop record with id
    // 0; a crop that is not a number; a repeated level id. The last case has four records so that
    // the count rule holds and the duplicate is what fails.
    const Case cases[] = {
        {R"({"LevelId":"1_1"},{"LevelId":"1_2"})", R"({"ChapterId":1})", "", "Assert:"},
        {R"({"LevelId":"1_1"})", R"({"ChapterId":1},{"ChapterId":2})", "", "LevelCfg和ChapterCfg配置不一致"},
        {R"({"LevelId":"1_1"})", R"({"ChapterId":1})", R"(,"CropCfg":[{"CropId":0}])", "Assert:"},
        {R"({"LevelId":"1_1","Crop":"1|x"})", R"({"ChapterId":1})", "", "malformed number"},
        {R"({"LevelId":"1_1"},{"LevelId":"1_1"},{"LevelId":"1_2"},{"LevelId":"1_3"})", R"({"ChapterId":1})", "",
         "twice"},
    };
    for (const Case& c : cases) {
        // gtest has run SetUp before the body and runs TearDown after it, so this order keeps the
        // calls paired.
        TearDown();  // a new install for each broken catalogue
        SetUp();
        Catalogue(c.levels, c.chapters, c.extra);
        // If nothing is thrown the text is empty and cannot contain the message, so a load that
        // succeeds fails the test here.
        EXPECT_NE(AssertText([&] { Model().LoadLevelConfig(); }).find(c.message), std::string::npos) << c.message;
    }
}

TEST_F(ZRKLevelModelConfigTest, RoundPiecesAreNumberedLeftToRightThenInterference) {
    auto piece = [](const char* x, const char* hexa) {
        return std::string(R"({"PiecePos":")") + x +
               R"(,10,0","PieceScale":"0.56,0.56,0.56","ColliderPath":"1,2|3,4|5,6","HexaPos":")" + hexa + R"("})";
    };
    // The pieces stand at x = 300, -120 and 40 in the document; sorted by x they become -120, 40
    // and 300 with ids 0, 1 and 2. Hints are listed in document order, so the piece at -120 owns
    // the second one, 2,2,0.
    Document("2_1",
             R"({"RoundCfg":[)" + piece("300", "0,47,0") + "," + piece("-120", "0,47,0|0,128.4064,0") + "," +
                 piece("40", "0,47,0") + R"(],"ObstacleCfg":[{"ObstaclePoints":"0_1,4,1|2,1|2?2_1,3,0|1,0|1|2"}],
                        "HintPosCfg":[{"HintPos":"1,1,0|2,2,0|3,3,0"}],"InterfrenceCfg":[)" +
                 R"({"PiecesType":1,"PiecePos":"0,0,0","PieceScale":"1,1,1","ColliderPath":"","HexaPos":"0,0,0"},)" +
                 R"({"PiecesType":1,"PiecePos":"5,0,0","PieceScale":"1,1,1","ColliderPath":"","HexaPos":""}]})");
    std::vector<ObstacleData> obstacles;
    auto pieces = Model().LoadRoundSetting("2_1", obstacles);
    const auto& normal = pieces[PiecesType::eNormal];
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0].PiecePos.x, -120.f);
    EXPECT_EQ(normal[0].HintPos.x, 2.f);  // its hint travels with it
    EXPECT_EQ(normal[2].PiecePos.x, 300.f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(normal[k].Id, k);
    EXPECT_EQ(normal[0].HexaList.size(), 2u);
    EXPECT_EQ(normal[0].HexaList[1].Name, "1");
    EXPECT_EQ(normal[0].ColliderPathList.size(), 3u);
    const auto& extra = pieces[PiecesType::eInterfrence];
    ASSERT_EQ(extra.size(), 2u);
    // Interference ids carry on after the normal ones: three normal pieces take 0 to 2, so these
    // get 3 and 4.
    EXPECT_EQ(extra[0].Id, 3);
    EXPECT_EQ(extra[1].Id, 4);
    EXPECT_TRUE(extra[1].HexaList.empty());
    // A question mark separates obstacles, and a comma the fields of one: cell name first, then
    // the type, here 4 for the black hole and 3 for eFill2.
    ASSERT_EQ(obstacles.size(), 2u);
    EXPECT_EQ(obstacles[0].HexaType, HexagonType::eBlackHole);
    EXPECT_EQ(obstacles[0].MapHexaName, "0_1");
    EXPECT_EQ(obstacles[1].HexaType, HexagonType::eFill2);
}

TEST_F(ZRKLevelModelConfigTest, BoardCellsAndFrameSize) {
    Document("2_1_map",
             R"({"MapCfg":[{"Id":"0_0","Type":1,"Position":"-70.5,40.7032,0"},{"Id":"1_0","Type":2,"Position":"3,4"}],
                            "FrameRootCfg":[{"MaxRow":4,"MaxCol":5}]})");
    int rows = 0, cols = 0;
    auto cells = Model().LoadMapSetting("2_1_map", rows, cols);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].Id, 1);
    EXPECT_EQ(cells[1].HexaType, HexagonType::eFixed);
    // The document gives only "3,4"; the missing z becomes 0.
    EXPECT_EQ(cells[1].Position, (platform::Vec3{3, 4, 0}));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 5);
    Document("2_2_map", R"({"MapCfg":[{"Id":"0_0","Position":"1;2"}]})");
    EXPECT_THROW(Model().LoadMapSetting("2_2_map", rows, cols), AssertError);
}

TEST_F(ZRKLevelModelConfigTest, VariantsAreAssignedOnceAndPlayersWithFlowersKeepTheOldLook) {
    StandardCatalogue();
    // Stored before the load, so that AssignABTests finds a player who already has flowers.
    ZRKDefSyncData::shared().setIntDataByKey(ZRKLevelModel::LEVEL_TOTAL_FLOWER_KEY, 3);
    Model().LoadLevelConfig();
    Model().AssignABTests();
    EXPECT_EQ(Model().GetLevelAniABTestData()->Id, 1);  // weight 0, so never drawn
    EXPECT_EQ(ZRKDefSyncData::shared().getIntDataByKey(ZRKLevelModel::LEVEL_ANI_AB_TEST_KEY), 1);
    // Both scales have weight 1, so either may be drawn; the test only requires that the stored id
    // and the active record agree.
    int scale = ZRKDefSyncData::shared().getIntDataByKey(ZRKLevelModel::LEVEL_MAP_SCALE_TEST_KEY);
    EXPECT_EQ(Model().GetMapScaleTestData()->Id, scale);

    // With no flowers and a stored id of 0 the player counts as new. Only variant 2 has a weight
    // above 0, so the draw has one possible outcome.
    ZRKDefSyncData::shared().setIntDataByKey(ZRKLevelModel::LEVEL_TOTAL_FLOWER_KEY, 0);
    ZRKDefSyncData::shared().setIntDataByKey(ZRKLevelModel::LEVEL_ANI_AB_TEST_KEY, 0);
    Model().AssignABTests();
    EXPECT_EQ(Model().GetLevelAniABTestData()->Id, 2);  // a new player draws by weight
    EXPECT_EQ(Model().GetLevelAniStartIdx(), 2);
    // An id without a record cannot be kept; the variant is drawn again and must be 2.
    ZRKDefSyncData::shared().setIntDataByKey(ZRKLevelModel::LEVEL_ANI_AB_TEST_KEY, 9);  // no longer configured
    Model().AssignABTests();
    EXPECT_EQ(Model().GetLevelAniABTestData()->Id, 2);
}

}  // namespace
