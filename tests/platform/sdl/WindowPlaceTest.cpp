/*
 * Writes window places to a temporary file and reads them back, then checks that malformed or
 * out-of-range text yields no place. The process id in the file name keeps parallel runs apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/WindowPlace.h"

namespace fs = std::filesystem;
using platform::WindowPlace;

class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPath = fs::temp_directory_path() / ("cropfit-window-" + std::to_string(getpid()) + ".txt");
    }
    void TearDown() override { fs::remove(mPath); }
    fs::path mPath;
};

TEST_F(WindowPlaceTest, APlaceSurvivesAWriteAndARead) {
    EXPECT_FALSE(WindowPlace::Read(mPath.string()));  // none yet
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    ASSERT_TRUE((WindowPlace{-40, 30, 600, 1066, true}.Write(mPath.string())));
    EXPECT_FALSE(fs::exists(mPath.string() + ".tmp"));
    auto p = WindowPlace::Read(mPath.string());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, -40);
    EXPECT_EQ(p->y, 30);
    EXPECT_EQ(p->width, 600);
    EXPECT_EQ(p->height, 1066);
    EXPECT_TRUE(p->fullscreen);
}

TEST_F(WindowPlaceTest, BadContentIsIgnored) {
    for (const char* text : {"", "garbage", "10 10 600", "10 10 600 1066 1 extra", "10 10 20 1066 0",
                             "10 10 600 99999 0", "10 10 600 1066 7", "99999999999 0 600 1066 0"}) {
        // The unnamed stream truncates the file and closes at the end of this statement, so Read
        // sees the whole text.
        std::ofstream(mPath) << text;
        EXPECT_FALSE(WindowPlace::Read(mPath.string())) << text;
    }
}
