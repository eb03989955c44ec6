#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "shell/ZRKComponent.h"
#include "shell/ZRKGame.h"
#include "platform/ui/Panel.h"
#include "shell/ZRKMain.h"
#include "tests/support/GameFixture.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {
class ZRKGameTest : public GameFixture {};
}

TEST_F(ZRKGameTest, StartUpOpensTheMainViewAndEndsWithStartGame) {
    ASSERT_TRUE(StartGame());
    auto& ui = ZRKUIManager::Inst();
    // The main view finishes loading on its own frames; its "loading finished" call waits for it.
    EXPECT_TRUE(RunUntil([&] { return ui.IsOpen("MainView"); }, 1.f));
    EXPECT_TRUE(mLog.Contains("StartGame"));
    // Loading has finished: the button block shows and the loading text is gone.
    platform::Node* main = ui.GetUI("MainView")->GetNode();
    EXPECT_TRUE(main->Find("BtnNode")->ActiveSelf());
    EXPECT_FALSE(main->Find("LoadingLabel")->ActiveSelf());
    // Start-up spans frames and every module of both lists is in place.
    EXPECT_GE(platform::Engine::Get().GetClock().FrameCount(), 2);
    EXPECT_EQ(ZRKGame::mPreloadModules.size(), 5u);
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Error, ""));
}

TEST_F(ZRKGameTest, ASecondShellIsRefused) {
    ASSERT_TRUE(StartGame());
    platform::Node* other = platform::Engine::Get().Scene()->AddChild("Other");
    try {
        ZRKGame::Work(other);
        FAIL();
    } catch (const ZRKAssertError& e) {
        EXPECT_STREQ(e.what(), "ZRKGame already initialize!!");
    }
}

TEST_F(ZRKGameTest, ChildLookupAndTraversal) {
    platform::Node* root = platform::Engine::Get().Scene()->AddChild("Root");
    root->AddChild("A")->AddChild("B");
    root->AddChild("C");
    EXPECT_EQ(ZRKComponent::ZRKGetChild(root, "A/B")->Name(), "B");
    EXPECT_EQ(ZRKComponent::ZRKGetChild(root, "A/X"), nullptr);
    EXPECT_TRUE(mLog.Contains("ZRKGetChild cant find child : A/X"));
    EXPECT_EQ(ZRKComponent::ZRKGetChild<platform::Panel>(root, "A/B"), nullptr);
    EXPECT_TRUE(mLog.Contains("ZRKGetChild cant find child: A/B"));

    std::vector<std::string> seen;
    bool result = ZRKComponent::Traverse(root, [&](platform::Node* n, const platform::Args&) {
        seen.push_back(n->Name());
        return n->Name() != "B";
    }, {});
    EXPECT_FALSE(result);
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "B"}));
}
