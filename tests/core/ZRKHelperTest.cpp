/*
 * Exercises the helpers for dates, random picks, vector parsing, files, curve points and render
 * depth. The date cases rest on the fixture's local zone, eight hours ahead of UTC, and on a clock
 * the test can set. Rejected input gives a neutral value such as 0, false or a zero vector, and
 * log checks tell the quiet rejections from the reported ones.
 */
#include <filesystem>
#include <fstream>

#include "core/ZRKHelper.h"
#include "platform/Node.h"
#include "platform/ui/Widget.h"
#include "tests/support/engine/CalendarFixture.h"

class ZRKHelperTest : public CalendarFixture {};

TEST_F(ZRKHelperTest, DiffDateCountsCalendarDays) {
    struct Case {
        int date1, date2, days;
    };
    // The result is date1 minus date2 in days. From 20150101 to 20250101 there are 10 * 365 = 3650
    // days plus the leap days of 2016, 2020 and 2024, which makes 3653.
    const Case cases[] = {
        {20230301, 20230228, 1}, {20230228, 20230301, -1},  {20230228, 20230228, 0},    {20240301, 20240228, 2},
        {20240101, 20231231, 1}, {20231231, 20230101, 364}, {20230101, 20231231, -364}, {20250101, 20150101, 3653},
    };
    for (const Case& c : cases) EXPECT_EQ(ZRKHelper::diffDate(c.date1, c.date2), c.days) << c.date1 << " - " << c.date2;
}

TEST_F(ZRKHelperTest, DiffDateWithTimestampUsesLocalDates) {
    // 23:30 and 00:30 local are one day apart though only an hour passed.
    auto late = static_cast<int64_t>(LocalTime(2023, 2, 28, 23, 30));
    auto early = static_cast<int64_t>(LocalTime(2023, 3, 1, 0, 30));
    EXPECT_EQ(ZRKHelper::diffDateWithTimestamp(early, late), 1);
    // An hour before 23:30 is 22:30 on the same date, so the difference is 0.
    EXPECT_EQ(ZRKHelper::diffDateWithTimestamp(late, late - 3600), 0);
}

TEST_F(ZRKHelperTest, TimeFormats) {
    // Zero and negative times stand for no time and give zeros, not a date in 1970.
    EXPECT_EQ(ZRKHelper::ConvertTimeToDateStr(0), "00000000");
    EXPECT_EQ(ZRKHelper::ConvertTimeToStr(0), "00000000000000");
    EXPECT_EQ(ZRKHelper::ConvertTimeToStr(-5), "00000000000000");
    auto t = static_cast<int64_t>(LocalTime(2023, 3, 1, 15, 4, 5));
    EXPECT_EQ(ZRKHelper::ConvertTimeToDateStr(t), "20230301");
    EXPECT_EQ(ZRKHelper::ConvertTimeToStr(t), "20230301030405");  // 12-hour clock hour
    // Midnight is hour 12 on that clock, so 00:00:01 reads 120001 and not 000001.
    EXPECT_EQ(ZRKHelper::ConvertTimeToStr(static_cast<int64_t>(LocalTime(2023, 3, 1, 0, 0, 1))), "20230301120001");
    // UTC midnight is 08:00 here.
    EXPECT_EQ(ZRKHelper::ConvertTimeToDateStr(ZRKHelper::convertDataStrToTime("20230301") - 1), "20230301");
}

TEST_F(ZRKHelperTest, NowFollowsTheEngineClock) {
    SetLocal(2024, 2, 29, 23, 59, 59);
    // 23:59:59.6 becomes 00:00:00 on 1 March, so the rounding carries the date over as well as the
    // second.
    mNow += 0.6;  // rounds to the next second
    EXPECT_EQ(ZRKHelper::Time(), static_cast<int64_t>(LocalTime(2024, 3, 1)));
    EXPECT_EQ(ZRKHelper::getCurDateValue(), 20240301);
    auto instant = ZRKHelper::convertDateToTimeStamp(int64_t{1700000000});
    // The way back to seconds drops the 999 ms, where the engine clock above rounds.
    EXPECT_EQ(ZRKHelper::convertDateToTimeStamp(instant + std::chrono::milliseconds(999)), 1700000000);
}

TEST_F(ZRKHelperTest, DateStrToTime) {
    // The text is read as midnight UTC, not local time, so the day after the epoch is exactly
    // 86400.
    EXPECT_EQ(ZRKHelper::convertDataStrToTime("19700102"), 86400);
    EXPECT_EQ(ZRKHelper::convertDataStrToTime("20230301"), 1677628800);
    // Text of the wrong length, or eight zeros, counts as no date and gives 0 without a log line.
    for (const char* quiet : {"", "00000000", "2023031", "202303011"}) {
        EXPECT_EQ(ZRKHelper::convertDataStrToTime(quiet), 0) << quiet;
    }
    EXPECT_FALSE(mLog.Contains("convert data str to time failed"));
    // These have the right length of eight but bad content: letters, 30 February, month 13 and a
    // sign. They give 0 as well, but with an error that names the text.
    for (const char* bad : {"2023ab01", "20230230", "20231301", "-2023011"}) {
        mLog.Clear();
        EXPECT_EQ(ZRKHelper::convertDataStrToTime(bad), 0) << bad;
        EXPECT_TRUE(
            mLog.Contains(platform::LogLevel::Error,
                          std::string("convert data str to time failed, data str : ") + bad + " , exception : "))
            << bad;
    }
}

TEST_F(ZRKHelperTest, RandomByWeight) {
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ZRKHelper::GetRandomByWeight({0, 0, 5}), 2);
    // Index 0 is the answer when no weight is positive, so a caller can't tell this case from a
    // real pick of the first entry.
    EXPECT_EQ(ZRKHelper::GetRandomByWeight({}), 0);
    EXPECT_EQ(ZRKHelper::GetRandomByWeight({0, 0, 0}), 0);
    EXPECT_EQ(ZRKHelper::GetRandomByWeight({-3, 0}), 0);
    // Added up raw, these weights make -3, which would look like a list with nothing to pick.
    // Getting 1 or 2 shows that the negative weight does not cancel the positive ones.
    for (int i = 0; i < 200; ++i) EXPECT_NE(ZRKHelper::GetRandomByWeight({-5, 1, 1}), 0);

    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) ++counts[ZRKHelper::GetRandomByWeight({1, 3, 0})];
    EXPECT_EQ(counts[2], 0);
    // Index 1 should get 3 / (1 + 3) = 0.75 of the picks. The spread over 4000 draws is about
    // 0.007, so 0.05 leaves ample room for chance.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

TEST_F(ZRKHelperTest, RandomResult) {
    // A chance outside 0 to 1 is refused, not clamped: 1.5 gives false although 1.0 succeeds each
    // time.
    EXPECT_FALSE(ZRKHelper::GetRandomResult(1.5f, 10));
    EXPECT_FALSE(ZRKHelper::GetRandomResult(-0.1f, 10));
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(ZRKHelper::GetRandomResult(1.f, 10));
        EXPECT_FALSE(ZRKHelper::GetRandomResult(0.f, 10));
    }
    EXPECT_FALSE(ZRKHelper::GetRandomResult(0.5f, 0));
    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += ZRKHelper::GetRandomResult(0.3f, 1000);
    EXPECT_NEAR(hits / 4000.0, 0.3, 0.05);
}

TEST_F(ZRKHelperTest, StringToVector) {
    EXPECT_EQ(ZRKHelper::String2Vector("1.5,-2, 3"), (platform::Vec3{1.5f, -2.f, 3.f}));
    EXPECT_EQ(ZRKHelper::String2Vector2("70.5,0.25"), (platform::Vec2{70.5f, 0.25f}));
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, "failed"));
    // Parsing is all or nothing: too few, too many, empty or non-numeric parts give a zero vector,
    // not a partly filled one.
    for (const char* bad : {"", "1,2", "1,,3", "1,x,3", "1,2,3,4"}) {
        mLog.Clear();
        EXPECT_EQ(ZRKHelper::String2Vector(bad), platform::Vec3{}) << bad;
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "string to vector failed")) << bad;
    }
    EXPECT_EQ(ZRKHelper::String2Vector2("3"), platform::Vec2{});
}

TEST_F(ZRKHelperTest, CopyAndRemoveFiles) {
    auto src = (mDataDir / "a.db").string(), dst = (mDataDir / "b.db").string();
    // The temporary streams close at the end of their statements, so both files are complete
    // before the copy. The old text is longer than the new one, so a target that was not truncated
    // would show.
    std::ofstream(src) << "new";
    std::ofstream(dst) << "old contents";
    EXPECT_TRUE(ZRKHelper::copyFile(src, dst));
    std::ifstream in(dst);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "new");

    auto missing = (mDataDir / "none.db").string();
    EXPECT_FALSE(ZRKHelper::copyFile(missing, dst));
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "copy file error, source file : " + missing +
                                                             " , target file : " + dst + " ,exception : "));
    // A copy that fails for want of a source must not take the existing target with it.
    EXPECT_TRUE(std::filesystem::exists(dst));

    EXPECT_TRUE(ZRKHelper::removeFile(dst));
    EXPECT_FALSE(std::filesystem::exists(dst));
    EXPECT_TRUE(ZRKHelper::removeFile(dst));  // already gone is fine

    auto dir = mDataDir / "full";
    std::filesystem::create_directories(dir / "inner");
    // A folder that still has content is refused, not emptied.
    EXPECT_FALSE(ZRKHelper::removeFile(dir.string()));
    EXPECT_TRUE(
        mLog.Contains(platform::LogLevel::Error, "remove file error, file : " + dir.string() + " , exception : "));
    EXPECT_EQ(ZRKHelper::getSavePath(), mDataDir.string() + "/");
}

TEST_F(ZRKHelperTest, FlyPath) {
    platform::Vec3 from{0, 0, 0}, ctrl{50, 100, 0}, to{100, 0, 0};
    auto path = ZRKHelper::GetFlyPath(from, ctrl, to, 10);
    // The ten points include both ends.
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    // With a single control point the middle is a quarter of each end plus half of the control, so
    // y = 0.5 * 100 = 50.
    auto mid = ZRKHelper::CalculateCubicBezierPoint(0.5f, from, ctrl, to);
    EXPECT_FLOAT_EQ(mid.x, 50.f);
    EXPECT_FLOAT_EQ(mid.y, 50.f);
    EXPECT_EQ(ZRKHelper::GetFlyPath(from, ctrl, to, 1), std::vector<platform::Vec3>{from});
    EXPECT_TRUE(ZRKHelper::GetFlyPath(from, ctrl, to, 0).empty());
}

TEST_F(ZRKHelperTest, RenderQueueReachesInactiveDescendants) {
    platform::Node root("Root");
    auto* top = root.AddComponent<platform::Widget>();
    platform::Node* hidden = root.AddChild("Hidden");
    hidden->SetActive(false);
    auto* deep = hidden->AddChild("Crop")->AddComponent<platform::Widget>();
    ZRKHelper::SetRenderQueue(&root, 3010);
    EXPECT_EQ(top->depth, 3010);
    EXPECT_EQ(deep->depth, 3010);
    // Starting at the hidden node changes only what lies below it, so the widget on the root keeps
    // 3010.
    ZRKHelper::SetCanvasRenderQueue(hidden, 7);
    EXPECT_EQ(top->depth, 3010);
    EXPECT_EQ(deep->depth, 7);
    // A null node must be accepted; returning without a crash is the whole check.
    ZRKHelper::SetRenderQueue(nullptr, 1);
}
