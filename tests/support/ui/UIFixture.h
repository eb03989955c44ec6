#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/Value.h"
#include "tests/support/engine/EngineFixture.h"

namespace platform {
class HeadlessAudio;
class Label;
class Node;
}  // namespace platform

// A new install with the UI layer, headless: the test's own templates (tests/data/templates)
// are found after the shipped ones.
class UIFixture : public EngineFixture {
protected:
    void SetUp() override;
    // The UI root with its camera and nine anchors, without starting the game.
    void BuildSceneOnly();
    // The UI root and a running UI manager, without starting the game.
    void StartUIManager();

    // Moves the settings into a folder of the test's own, so its documents can be written;
    // `shippedConfig` copies the shipped game configuration in.
    void UseOwnSettings(bool shippedConfig);
    // Writes an enciphered document into the test's setting folder ("Data/<name>.bytes").
    void WriteDocument(const std::string& name, const std::string& json) const;

    // Opens a screen and runs until it shows (or `seconds` pass).
    bool Open(const std::string& screen, const platform::Args& args = {}, float seconds = 2.f);
    static bool IsOpen(const std::string& screen);
    static platform::Node* Child(const std::string& screen, const std::string& path);
    // A press and release through the pointer path, then the frames the click pop and its
    // handler take.
    void Tap(platform::Node* node, int settleFrames = 12);
    void Tap(platform::Vec2 at, int settleFrames = 12);
    // A press, a drag over `frames` frames and a release, in world (design) units.
    void Drag(platform::Vec2 from, platform::Vec2 to, int frames = 12);

    // Boards: opens one and lets its pop-in finish; a tap on a screen's child, named in the
    // failure when it is missing; a label of a screen; the sounds played.
    bool OpenBoard(const std::string& screen, const platform::Args& args = {});
    void Tap(const std::string& screen, const std::string& path);
    static platform::Label* LabelOf(const std::string& screen, const std::string& path);
    static platform::HeadlessAudio& Audio();
};
