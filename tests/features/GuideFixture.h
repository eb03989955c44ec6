#pragma once
#include <string>

#include "platform/Value.h"
#include "tests/support/GameFixture.h"

namespace platform { class Node; }

// A new install whose game configuration holds the four guides (tutorial level "1_1"),
// with the UI manager running.
class GuideFixture : public GameFixture {
protected:
    static constexpr const char* DESC_FIRST = "Cover every cell!";
    static constexpr const char* DESC_INTERFERENCE = "Some pieces fit nowhere.";
    static constexpr const char* DESC_FILL2 = "Plant twice here.";
    static constexpr const char* DESC_BLACK_HOLE = "Black holes swallow everything.";

    void SetUp() override;
    // Writes an enciphered document into the test's setting folder ("Data/<name>.bytes").
    void WriteDocument(const std::string& name, const std::string& json) const;
    static std::string GuideConfig();

    bool IsOpen(const std::string& screen) const;
    platform::Node* Child(const std::string& screen, const std::string& path) const;
    void Tap(platform::Node* node);
};
