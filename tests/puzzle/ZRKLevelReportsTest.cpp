/*
 * Plays levels and unlocks a chapter with the reporter pointed at a local server, then checks the
 * requests that arrive. The reporter is redirected in SetUp, before a level or board is opened.
 * Sending runs along with the game's frames, so tests wait in AwaitReports before they read the
 * targets. Options splits each request into fields, which are then compared by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/ZRKEvent.h"
#include "features/ZRKReporter.h"
#include "platform/Engine.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "tests/puzzle/ChapterBoardFixture.h"
#include "tests/puzzle/LevelPlayFixture.h"
#include "tests/support/engine/CommaList.h"
#include "tests/support/engine/LoopbackServer.h"

// What the level screen and the unlock board send to the report server, caught on loopback.

namespace {

// The option values of the reports that arrived, in arrival order.
std::vector<std::vector<std::string>> Options(LoopbackServer& server) {
    std::vector<std::vector<std::string>> options;
    // "&option=" is eight characters long; everything after it is taken, so the option has to be
    // the last parameter of the request.
    for (const std::string& target : server.Targets())
        options.push_back(SplitCommas(target.substr(target.find("&option=") + 8)));
    return options;
}

// Steps frames until `count` reports have arrived or a few real seconds pass.
template <typename Fixture>
bool AwaitReports(Fixture& f, LoopbackServer& server, size_t count) {
    // Real time, not game time: the requests cross a socket, and the short sleep gives them a
    // chance to arrive between frames. The limit is ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Targets().size() < count && std::chrono::steady_clock::now() < deadline) {
        f.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Equality, so a surplus report that has already arrived fails the wait just as a missing one
    // does.
    return server.Targets().size() == count;
}

class ZRKLevelReportsTest : public LevelPlayFixture {
public:
    // Public so that AwaitReports, a free function, can run frames on the fixture.
    void Step() { Frames(1); }

protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        ZRKReporter::Inst().UseServer(mServer.Url());
        // The flower's seven cells are divided among three normal pieces, 3 + 2 + 2.
        TestLevel flower{"1_1", 7, 7, TestLevel::Flower(1), {{0, 1, 2}, {3, 4}, {5, 6}}, {}, {}};
        // This becomes cell 7, which no piece lists, so a solution still takes three moves.
        flower.cells.push_back({4, 2, HexagonType::eFixed});
        // A catalogue holds 1, 4, 7 ... levels: the guide level, then runs of three.
        std::vector<TestLevel> levels(4, flower);
        for (int i = 1; i < 4; ++i) levels[i].id = "1_" + std::to_string(i + 1);
        WriteLevels(levels);
    }
    // Drags each normal piece to its hint position, which completes the level; interference pieces
    // stay where they are.
    void Solve() {
        const ZRKUILevel::View view = mLevel->GetView();
        for (const auto& [id, info] : view.pieces)
            if (info->PieceType == PiecesType::eNormal) DragPieceTo(id, info->HintPos);
    }
    LoopbackServer mServer;
};

TEST_F(ZRKLevelReportsTest, AHomeQuitAQuitAndAPassEachSendOneLevelReport) {
    ASSERT_TRUE(OpenLevel("1_2"));
    // Losing focus sends the home quit and leaving the level sends the quit, both for 1_2; solving
    // 1_1 then sends the pass.
    ZRKEvent::LoseFocusEvent()();
    ZRKEvent::GetFocusEvent()();
    ZRKEvent::ExitLevelEvent()();
    ASSERT_TRUE(OpenLevel("1_1"));
    Solve();
    ASSERT_TRUE(AwaitReports(*this, mServer, 3));
    const auto targets = mServer.Targets();
    // rfind from position 0 can only match at the start, so this tests the prefix and leaves the
    // token open.
    EXPECT_EQ(targets[0].rfind("/apns/app_analyse6.php?table=android_plotWise&token=", 0), 0u) << targets[0];
    // Requests travel side by side, so they may arrive in any order: compared by level and result.
    auto options = Options(mServer);
    std::sort(options.begin(), options.end(),
              [](const auto& a, const auto& b) { return std::tie(a.at(4), a.at(5)) < std::tie(b.at(4), b.at(5)); });
    struct Expected {
        std::string level, result, quit, homeQuit, name;
    };
    // Listed in the sorted order, level then result. Result 2 is the pass, 1 the home quit and 0
    // the quit. The quit counters are running totals: the later quit report still carries the home
    // quit counted before it.
    const std::vector<Expected> expected = {
        {"1", "2", "0", "0", "'0101'"}, {"2", "0", "1", "1", "'0102'"}, {"2", "1", "0", "1", "'0102'"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(options[i].size(), 29u);
        EXPECT_EQ(options[i][3], "1");
        EXPECT_EQ(options[i][4], expected[i].level);
        EXPECT_EQ(options[i][5], expected[i].result);
        EXPECT_EQ(options[i][8], expected[i].quit);
        EXPECT_EQ(options[i][9], expected[i].homeQuit);
        EXPECT_EQ(options[i][10], "3");  // normal pieces
        EXPECT_EQ(options[i][21], expected[i].name);
    }
    // Sorting has put the pass of level 1 first.
    EXPECT_EQ(options[0][2], "1");   // the pass earned the first flower
    EXPECT_EQ(options[0][12], "3");  // three moves
}

TEST_F(ZRKLevelReportsTest, EarlyPlayTimeAddsUpAndCrossesItsMilestonesOnce) {
    ASSERT_TRUE(OpenLevel("1_1"));
    auto& model = ZRKLevelModel::Inst();
    // 590 stored seconds and the 20 played below give at least 610; solving takes some time too,
    // hence the lower bound in the check. That sets the _10 flag and leaves the _20 flag unset.
    model.SavePlayTimeSinceInstallDay3(590);
    Seconds(20);
    Solve();
    ASSERT_TRUE(mLevel->IsFinish());
    EXPECT_GE(model.ReadPlayTimeSinceInstallDay3(), 610);
    auto& store = ZRKDefSyncData::shared();
    EXPECT_TRUE(store.getBoolDataByKey("fb_event_T3_10", false));
    EXPECT_FALSE(store.getBoolDataByKey("fb_event_T3_20", false));
}

class ZRKUnlockReportTest : public ChapterBoardFixture {
public:
    void Step() { Frames(1); }

protected:
    void SetUp() override {
        ChapterBoardFixture::SetUp();
        ZRKReporter::Inst().UseServer(mServer.Url());
        platform::Engine::Get().StartTask(ZRKReporter::Inst().OnInit());  // the boards run without the game's start
    }
    LoopbackServer mServer;
};

TEST_F(ZRKUnlockReportTest, AChapterUnlockedWithDiamondsIsReportedAsAPurchaseOfNothing) {
    ZRKPlayerData::Inst().mDiamond = 60;
    ASSERT_TRUE(Open("Maxin", {2}));
    Tap("Maxin", "Board/BtnUnlock");
    ASSERT_TRUE(AwaitReports(*this, mServer, 1));
    EXPECT_NE(mServer.Targets()[0].find("?table=android_plotwise_recharge&"), std::string::npos);
    const auto option = Options(mServer)[0];
    // The version, seven values and six fillers of -1. The version is only counted, since the
    // comparison starts at the second field.
    ASSERT_EQ(option.size(), 14u);
    // After the version: install days, flowers, chapter, level, payment, price, the chapter.
    EXPECT_EQ(std::vector<std::string>(option.begin() + 1, option.end()),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "2", "-1", "-1", "-1", "-1", "-1", "-1"}));
}

}  // namespace
