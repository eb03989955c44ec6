#pragma once
#include <string>

#include "tests/puzzle/ProgressFixture.h"

// The selection screens over a catalogue of their own:
//   chapter 1 (Base): 45 levels, free; 1_5, 1_15, ... are reward levels
//   chapter 2 (Base): 6 levels, unlocked by 35 flowers
//   chapter 3 (Premium): 4 levels, unlocked by 100 flowers
class SelectionFixture : public ProgressFixture {
protected:
    void SetUp() override;
    // Opens a screen by name and runs until it shows.
    void OpenScreen(const std::string& name, const platform::Args& args = {});
    static platform::Node* Child(const std::string& path);  // below the UI root's "Center"
    // A tap at a node's centre, then the click pop and the handler.
    void Tap(platform::Node* node) { GameFixture::Tap(node, 24); }
    void Wheel(platform::Vec2 at, float steps);
};
