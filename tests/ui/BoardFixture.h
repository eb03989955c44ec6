#pragma once
#include <string>

#include "tests/support/GameFixture.h"

namespace platform {
class HeadlessAudio;
class Label;
}

// The UI manager over a small catalogue of its own, for the shared boards:
//   chapter 1 "Spring" (free), chapter 2 "Summer" (3 flowers or 50 diamonds),
//   chapter 3 "Autumn" (30 flowers or 90 diamonds).
class BoardFixture : public GameFixture {
protected:
    void SetUp() override;
    // Set before SetUp: the shipped catalogue and level documents instead of the small one.
    bool mShippedLevels = false;

    // Opens a screen and lets its pop-in finish.
    bool Open(const std::string& screen, const platform::Args& args = {});
    platform::Label* LabelOf(const std::string& screen, const std::string& path) const;
    // A tap on a screen's child, named in the failure when it is missing.
    using GameFixture::Tap;
    void Tap(const std::string& screen, const std::string& path);
    platform::HeadlessAudio& Audio() const;
};
