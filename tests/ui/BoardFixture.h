#pragma once
#include <string>

#include "platform/Value.h"
#include "tests/support/GameFixture.h"

namespace platform {
class HeadlessAudio;
class Label;
class Node;
}

// The UI manager over a small catalogue of its own, for the shared boards:
//   chapter 1 "Spring" (free), chapter 2 "Summer" (3 flowers or 50 diamonds),
//   chapter 3 "Autumn" (30 flowers or 90 diamonds).
class BoardFixture : public GameFixture {
protected:
    void SetUp() override;
    // Set before SetUp: the shipped catalogue and level documents instead of the small one.
    bool mShippedLevels = false;
    // Writes an enciphered document into the test's setting folder ("Data/<name>.bytes").
    void WriteDocument(const std::string& name, const std::string& json) const;

    // Opens a screen and lets its pop-in finish.
    bool Open(const std::string& screen, const platform::Args& args = {});
    bool IsOpen(const std::string& screen) const;
    platform::Node* Child(const std::string& screen, const std::string& path) const;
    platform::Label* LabelOf(const std::string& screen, const std::string& path) const;
    // A press and release over the node through the pointer path, then the frames of its click pop.
    void Tap(const std::string& screen, const std::string& path);
    platform::HeadlessAudio& Audio() const;
};
