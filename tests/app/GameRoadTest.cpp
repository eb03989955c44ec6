#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The demo road of a new player, run as shipped: the built game plays the committed script in
// an empty working folder, from a fresh save, and leaves its screenshots and dumps there.
class GameRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDir = fs::temp_directory_path() / ("cropfit-road-" + std::to_string(::getpid()));
        fs::remove_all(sDir);
        fs::create_directories(sDir / "data");
        // The road is about the game itself: the ad network has no ads for it.
        std::ofstream(sDir / "data" / "AdNetwork.json") << R"({"fillRate": 0})";
        std::string cmd = "cd '" + sDir.string() + "' && '" + BinDir() +
                          "/cropfit' --headless --report-server http://127.0.0.1:1 --data-dir data --script '" +
                          SourceDir() + "/scripts/demo/road.txt' >out.txt 2>&1";
        int status = std::system(cmd.c_str());
        sCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(sDir / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        sOutput = ss.str();
    }
    static void TearDownTestSuite() { fs::remove_all(sDir); }

    // The screen on top in a dump, and the text of one of its labels (nothing when not shown).
    static Json Top(const std::string& dump) {
        std::ifstream in(sDir / dump);
        if (!in) return Json::object();
        Json j = Json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("screens") || j["screens"].empty()) return Json::object();
        return j["screens"].back();
    }
    // Whether a screen of that name is open in a dump (under a quest banner, say).
    static bool Shows(const std::string& dump, const std::string& name) {
        std::ifstream in(sDir / dump);
        Json j = in ? Json::parse(in, nullptr, false) : Json();
        if (j.is_discarded() || !j.contains("screens")) return false;
        for (const auto& s : j["screens"])
            if (s["name"] == name) return true;
        return false;
    }
    static std::optional<std::string> Label(const Json& screen, const std::string& path) {
        for (const auto& l : screen.value("labels", Json::array()))
            if (l["path"] == path) return l["text"].get<std::string>();
        return std::nullopt;
    }

    static inline fs::path sDir;
    static inline int sCode = -1;
    static inline std::string sOutput;
};

const std::string kChapterItem = "ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/";

TEST_F(GameRoadTest, TheWholeRoadRunsAndEveryScreenshotIsTaken) {
    ASSERT_EQ(sCode, 0) << sOutput;
    for (const char* shot :
         {"00-sign", "01-main-view", "02-setting", "03-select-chapter", "04-maxin", "05-diamonds-short",
          "06-select-level", "07-guide", "08-after-guide", "09-settlement", "10-level-reward", "10b-chapter-done",
          "11-chapters-after", "12-next-chapter", "13-level-locked", "14-level-3_1"}) {
        std::ifstream png(sDir / (std::string(shot) + ".png"), std::ios::binary);
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot;
    }
    // Every sprite the road draws exists.
    EXPECT_EQ(sOutput.find("Sprite missing"), std::string::npos) << sOutput;
    EXPECT_EQ(sOutput.find("Sprite unreadable"), std::string::npos) << sOutput;
    EXPECT_EQ(sOutput.find("[error]"), std::string::npos) << sOutput;
}

TEST_F(GameRoadTest, AFreshSaveStartsOnTheMainViewWithOnlyTheFirstChapterOpen) {
    // The first start's sign-in gift comes before the main view, on the first day of seven.
    Json sign = Top("00-sign.json");
    EXPECT_EQ(sign["name"], "Sign");
    EXPECT_EQ(Label(sign, "Board/Items/Item1/LabelNum"), "5");
    EXPECT_EQ(Label(sign, "Board/Items/Item2/LabelDay"), "Day 2");
    EXPECT_EQ(Top("01-main-view.json")["name"], "MainView");
    EXPECT_EQ(Label(Top("01-main-view.json"), "BtnNode/PlayBtn/Label"), "Play");
    EXPECT_EQ(Top("02-setting.json")["name"], "Setting");

    Json chapters = Top("03-select-chapter.json");
    EXPECT_EQ(chapters["name"], "SelectChapter");
    EXPECT_EQ(Label(chapters, "TopPanel/Flower/Label"), "0");
    EXPECT_EQ(Label(chapters, kChapterItem + "2/ChapterName"), "Sunny Meadow");
    EXPECT_EQ(Label(chapters, kChapterItem + "2/UnlockCondition/Label"), std::nullopt);  // open
    EXPECT_EQ(Label(chapters, kChapterItem + "3/UnlockCondition/Label"), "24");          // locked

    // A locked chapter offers the unlock board, which refuses a short wallet.
    Json board = Top("04-maxin.json");
    EXPECT_EQ(board["name"], "Maxin");
    EXPECT_EQ(Label(board, "Board/BtnUnlock/Animation/DiamondCount"), "60");
    EXPECT_EQ(Label(Top("05-diamonds-short.json"), "Bg/Msg"), "You don't have enough diamonds!");

    Json levels = Top("06-select-level.json");
    EXPECT_EQ(levels["name"], "SelectLevel");
    EXPECT_EQ(Label(levels, "Title"), "Sunny Meadow");
    EXPECT_EQ(Label(levels, "ScrollView/Grid/Page0/2_1/LevelName"), "01");
    EXPECT_EQ(Label(levels, "ScrollView/Grid/Page0/2_2/LevelName"), "");  // locked
    EXPECT_EQ(Label(levels, "ScrollView/Grid/Page1/2_21/LevelName"), "");
}

TEST_F(GameRoadTest, TheTutorialTakesOverTheFirstLevelAndTheLevelAskedForFollows) {
    Json guide = Top("07-guide.json");
    EXPECT_EQ(guide["name"], "Level");
    EXPECT_EQ(Label(guide, "LevelTitle"), "Tutorial");
    EXPECT_EQ(Label(guide, "HandPanel/GuideTipLabel"), "Drag the pieces onto the field to cover every cell!");
    Json after = Top("08-after-guide.json");
    EXPECT_EQ(after["name"], "Level");
    EXPECT_EQ(Label(after, "HandPanel/GuideTipLabel"), std::nullopt);
    EXPECT_EQ(Label(after, "LevelTitle"), "Level 1");
}

TEST_F(GameRoadTest, EveryLevelOfTheChapterIsSolvedAndSettledInTurn) {
    for (int n = 1; n <= 30; ++n) {
        std::string id = "2_" + std::to_string(n);
        Json level = Top("level-" + id + ".json");
        EXPECT_EQ(level["name"], "Level") << id;
        EXPECT_EQ(Label(level, "LevelTitle"), "Level " + std::to_string(n)) << id;
        EXPECT_TRUE(Shows("settlement-" + id + ".json", n < 30 ? "Settlement" : "ChapterDone")) << id;
    }
    Json done = Top("settlement-2_30.json");
    EXPECT_EQ(Label(done, "Board/LabelTitle"), "Chapter Complete!");
    EXPECT_EQ(Label(done, "Board/Flowers/Label"), "30/30");
    // The sign-in gift and the reward levels paid their diamonds on the way.
    EXPECT_EQ(Label(Top("level-2_1.json"), "Diamond/DiamondLabel"), "45");
    EXPECT_EQ(Label(Top("level-2_30.json"), "Diamond/DiamondLabel"), "65");
    // The eighth board of the day (the tutorial counts) asked for a rating, and only then.
    EXPECT_EQ(Top("08a-rate.json")["name"], "Rate");
}

TEST_F(GameRoadTest, PastTheChapterBoundaryTheNextChapterIsOpenByFlowers) {
    Json chapters = Top("11-chapters-after.json");
    EXPECT_EQ(chapters["name"], "SelectChapter");
    EXPECT_EQ(Label(chapters, "TopPanel/Flower/Label"), "30");
    EXPECT_EQ(Label(chapters, kChapterItem + "2/ProgressBar/Label"), "30/30");
    EXPECT_EQ(Label(chapters, kChapterItem + "3/UnlockCondition/Label"), std::nullopt);
    EXPECT_EQ(Label(chapters, kChapterItem + "4/UnlockCondition/Label"), "52");

    EXPECT_EQ(Label(Top("12-next-chapter.json"), "Title"), "Orchard Hill");
    EXPECT_EQ(Label(Top("13-level-locked.json"), "Bg/Msg"), "The level is locked!");
    EXPECT_EQ(Label(Top("14-level-3_1.json"), "LevelTitle"), "Level 31");
    EXPECT_EQ(Label(Top("15-level-3_2.json"), "LevelTitle"), "Level 32");
    EXPECT_EQ(Label(Top("16-back-to-levels.json"), "Title"), "Orchard Hill");
    Json back = Top("17-back-to-chapters.json");
    EXPECT_EQ(back["name"], "SelectChapter");
    EXPECT_EQ(Label(back, "TopPanel/Flower/Label"), "31");
}

}  // namespace
