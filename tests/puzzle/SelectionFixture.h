#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/Value.h"
#include "tests/puzzle/ProgressFixture.h"

namespace platform { class Node; }

// The selection screens over a catalogue of their own:
//   chapter 1 (Base): 45 levels, free; 1_5, 1_15, ... are reward levels
//   chapter 2 (Base): 6 levels, unlocked by 35 flowers
//   chapter 3 (Premium): 4 levels, unlocked by 100 flowers
class SelectionFixture : public ProgressFixture {
protected:
    void SetUp() override;
    // Opens a screen by name and runs until it shows.
    void OpenScreen(const std::string& name, const platform::Args& args = {});
    bool IsOpen(const std::string& name) const;
    platform::Node* Child(const std::string& path) const;  // below the UI root's "Center"
    // Real pointer input at a node's centre / between two screen points (design units, centre origin).
    void Tap(platform::Node* node);
    void Drag(platform::Vec2 from, platform::Vec2 to, int frames = 12);
    void Wheel(platform::Vec2 at, float steps);
};
