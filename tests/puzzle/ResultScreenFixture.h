#pragma once
#include <string>

#include "platform/Value.h"
#include "tests/puzzle/ProgressFixture.h"

namespace platform { class Node; }

// The test catalogue with the UI manager running, for the screens after a level.
class ResultScreenFixture : public ProgressFixture {
protected:
    void SetUp() override;
    // Opens a screen and waits until it shows.
    bool Open(const std::string& name, const platform::Args& args);
    bool IsOpen(const std::string& name) const;
    // A tap through the pointer path, then the frames its click pop takes.
    void Tap(platform::Node* node);
    platform::Node* Child(const std::string& screen, const std::string& path) const;
};
