/*
 * Drives the UI layer from a test through the same entry points the game uses: screens open
 * through the UI manager, and taps and drags go in as queued pointer events. Input takes effect as
 * frames run, so the helpers alternate between queueing an event and advancing the engine. Lookups
 * go by screen name and then by node path, and give null when either is missing.
 */
#include "tests/support/ui/UIFixture.h"

#include <fstream>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Label.h"
#include "storage/ZRKDes.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKViewSizeModifier.h"

void UIFixture::SetUp() {
    EngineFixture::SetUp();
    ZRKViewSizeModifier::RegisterTemplateType();
    platform::Engine::Get().GetResources().AddRoot(SourceDir() + "/tests/data/templates");
}

void UIFixture::BuildSceneOnly() {
    auto& engine = platform::Engine::Get();
    engine.GetResources().Instantiate("UIRoot", engine.Scene());
}

// OnInit is started as an engine task once the root is in the scene, and one frame is run to let
// it proceed.
void UIFixture::StartUIManager() {
    BuildSceneOnly();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(1);
}

// Works inside the test's data folder. Copying throws if the target file is already there, so a
// test asks for the shipped configuration at most once.
void UIFixture::UseOwnSettings(bool shippedConfig) {
    std::filesystem::path settings = mDataDir / "Settings";
    std::filesystem::create_directories(settings / "Data");
    if (shippedConfig)
        std::filesystem::copy_file(BinDir() + "/Settings/Data/GameConfigIOS.bytes",
                                   settings / "Data/GameConfigIOS.bytes");
    mSettingsDir = settings.string();
    platform::Engine::Get().SetSettingsPath(mSettingsDir);
}

// Writes below mSettingsDir, so UseOwnSettings has to run first for the file to land in the test's
// own folder. An earlier document of the same name is replaced.
void UIFixture::WriteDocument(const std::string& name, const std::string& json) const {
    ZRKDes::Bytes plain(json.begin(), json.end());
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
    std::ofstream out(mSettingsDir + "/Data/" + name + ".bytes", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}

bool UIFixture::Open(const std::string& screen, const platform::Args& args, float seconds) {
    ZRKUIManager::Inst().OpenUI(screen, args);
    return RunUntil([&] { return IsOpen(screen); }, seconds);
}

bool UIFixture::IsOpen(const std::string& screen) { return ZRKUIManager::Inst().IsOpen(screen); }

platform::Node* UIFixture::Child(const std::string& screen, const std::string& path) {
    ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
    return ui ? ui->GetNode()->Find(path) : nullptr;
}

// A null node fails the test and returns from this helper only; the calling test carries on. The
// node's position is read once, at the press.
void UIFixture::Tap(platform::Node* node, int settleFrames) {
    ASSERT_NE(node, nullptr);
    Tap(node->WorldPosition().XY(), settleFrames);
}

void UIFixture::Tap(platform::Vec2 at, int settleFrames) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, at});
    // The frame between press and release lets the engine see them as two separate steps.
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, at});
    Frames(settleFrames);
}

void UIFixture::Drag(platform::Vec2 from, platform::Vec2 to, int frames) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, from});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // With frames = 4 and a drag from x = 0 to x = 100 the moves land on 25, 50, 75 and 100,
        // so the last move is already at the release point.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input.Queue({platform::PointerEvent::Type::Move, from + (to - from) * t});
        Frames(1);
    }
    input.Queue({platform::PointerEvent::Type::Release, to});
    Frames(1);
}

// The wait runs even when the screen failed to open; the result still tells which it was.
bool UIFixture::OpenBoard(const std::string& screen, const platform::Args& args) {
    bool open = Open(screen, args);
    Seconds(0.7f);  // the board's pop-in
    return open;
}

platform::Label* UIFixture::LabelOf(const std::string& screen, const std::string& path) {
    platform::Node* node = Child(screen, path);
    return node ? node->GetComponent<platform::Label>() : nullptr;
}

void UIFixture::Tap(const std::string& screen, const std::string& path) {
    platform::Node* node = Child(screen, path);
    ASSERT_NE(node, nullptr) << screen << "/" << path;
    Tap(node);
}

// The cast is to a reference, so an engine running another audio backend throws std::bad_cast here
// instead of yielding null.
platform::HeadlessAudio& UIFixture::Audio() {
    return dynamic_cast<platform::HeadlessAudio&>(platform::Engine::Get().GetAudio());
}
