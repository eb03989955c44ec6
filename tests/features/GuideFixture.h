#pragma once
#include <string>

#include "tests/support/game/GameFixture.h"

// A new install whose game configuration holds the four guides (tutorial level "1_1"),
// with the UI manager running.
class GuideFixture : public GameFixture {
protected:
    static constexpr const char* DESC_FIRST = "Cover every cell!";
    static constexpr const char* DESC_INTERFERENCE = "Some pieces fit nowhere.";
    static constexpr const char* DESC_FILL2 = "Plant twice here.";
    static constexpr const char* DESC_BLACK_HOLE = "Black holes swallow everything.";

    void SetUp() override;
    static std::string GuideConfig();
};
