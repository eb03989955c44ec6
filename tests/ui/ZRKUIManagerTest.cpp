/*
 * Drives the screen manager with two small screens whose callbacks write to a shared call log, and
 * compares that log, the panel depths and the open state with what is expected. A first opening
 * loads over some frames, so the tests run Frames(3) before they look at a screen; one that is
 * already loaded opens within the call. Failures are provoked too: an unknown method, a method
 * that throws, and names with no class or template behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZRKTaskHelper.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/ui/UIFixture.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {

// Global because the screens are created by the manager and know nothing of the fixture. It
// outlives a test, so SetUp clears it.
std::vector<std::string> gCalls;

// Screens made for these tests: templates data/templates/UI/TestA.json and TestB.json.
class ZRKUITestA : public ZRKUI {
public:
    // The manager finds the class by putting ZRKUI before the screen name: TestA leads to
    // ZRKUITestA, and NoClass to a ZRKUINoClass that is not registered.
    static constexpr const char* kClassName = "ZRKUITestA";
    void OnInit() override {
        gCalls.push_back("A.OnInit");
        ExposeMethod("Ping",
                     [](const platform::Args& a) { gCalls.push_back("A.Ping " + platform::ArgAs<std::string>(a, 0)); });
        ExposeMethod("Fail", [](const platform::Args&) { throw std::runtime_error("inside"); });
    }
    void OnOpen(const platform::Args& a) override {
        gCalls.push_back("A.OnOpen " + platform::ArgAs<std::string>(a, 0));
    }
    void OnClose() override { gCalls.push_back("A.OnClose"); }
};
class ZRKUITestB : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUITestB";
};

class ZRKUIManagerTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The classes have to be registered before a test opens their screens, since loading looks
        // them up by name.
        ZRKUIManager::RegisterScreens<ZRKUITestA, ZRKUITestB>();
        gCalls.clear();
        BuildSceneOnly();
        platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    }
    // Depths of all the panels in a screen, in the order the node search returns them. The screen
    // must be loaded, because the result of GetUI is used without a null check.
    std::vector<int> Depths(const std::string& name) {
        std::vector<int> d;
        for (auto* p : ZRKUIManager::Inst().GetUI(name)->GetNode()->GetComponentsInChildren<platform::Panel>())
            d.push_back(p->depth);
        return d;
    }
};

}  // namespace

TEST_F(ZRKUIManagerTest, OpenTwiceWhileLoadingOpensOnceWithTheLastArguments) {
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("TestA", {std::string("first")});
    ui.OpenUI("TestA", {std::string("second")});
    ui.CallUIMethod("TestA", "Ping", {std::string("queued")});
    EXPECT_EQ(ui.GetUI("TestA"), nullptr);
    Frames(3);
    // The second request replaces the arguments of the first, so OnOpen runs once. The method call
    // made during loading is kept and runs after OnOpen.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnInit", "A.OnOpen second", "A.Ping queued"}));
    EXPECT_TRUE(ui.IsOpen("TestA"));
    EXPECT_EQ(ui.GetUI("TestA")->GetNode()->Parent()->Name(), "Center");
}

TEST_F(ZRKUIManagerTest, LayersStackInOpeningOrderAndPackOnClose) {
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("TestA");  // panels authored at 0 and 5
    Frames(3);
    // The authored depths 0 and 5 are raised by the same 1001, which keeps the gap of 5 inside the
    // screen.
    EXPECT_EQ(Depths("TestA"), (std::vector<int>{1001, 1006}));
    ui.OpenUI("TestB");  // panel authored at 0
    Frames(3);
    // One above the highest panel of TestA, 1006.
    EXPECT_EQ(Depths("TestB"), (std::vector<int>{1007}));
    EXPECT_TRUE(ui.IsTopUI("TestB"));

    ui.CloseUI("TestA");
    // A closed screen gets its authored depths back, and the screen still open is packed down from
    // 1007 to 1002.
    EXPECT_EQ(Depths("TestA"), (std::vector<int>{0, 5}));
    EXPECT_EQ(Depths("TestB"), (std::vector<int>{1002}));
    EXPECT_FALSE(ui.IsTopUI("TestA"));
    ui.OpenUI("TestA");
    // No frames are run here: the screen is already loaded. It now stacks above TestB, at 1003 + 0
    // and 1003 + 5.
    EXPECT_EQ(Depths("TestA"), (std::vector<int>{1003, 1008}));
    EXPECT_TRUE(ui.IsTopUI("TestA"));
}

TEST_F(ZRKUIManagerTest, FailedCallsRaiseTheNamedAssertions) {
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("TestA");
    Frames(3);
    try {
        ui.CallUIMethod("TestA", "Missing");
        FAIL();
    } catch (const AssertError& e) {
        EXPECT_STREQ(e.what(), "Call method error, class : ZRKUITestA, method : Missing");
    }
    // The method throws a runtime_error, which reaches the caller as an AssertError.
    EXPECT_THROW(ui.CallUIMethod("TestA", "Fail"), AssertError);
    // A screen with a template but no class: the load task ends with the assertion, logged.
    ui.OpenUI("NoClass");
    Frames(3);
    EXPECT_TRUE(mLog.Contains("Call method type error, class : ZRKUINoClass not exist"));
    EXPECT_FALSE(ui.IsOpen("NoClass"));
}

TEST_F(ZRKUIManagerTest, APreloadOfAScreenThatFailsToLoadEndsWithTheFailureLogged) {
    auto& ui = ZRKUIManager::Inst();
    // No class behind the template, and no template at all.
    for (const char* name : {"NoClass", "NoTemplate"}) {
        platform::TaskHandle preload = platform::Engine::Get().StartTask(ui.CoPreloadUI(name));
        Frames(5);
        // The preload task has to finish even when loading fails, or whatever waits for it would
        // hang.
        EXPECT_TRUE(preload.Done()) << name;
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error,
                                  std::string("Screen ") + name + " did not load; the start goes on without it"));
        EXPECT_EQ(ui.GetUI(name), nullptr);
    }
}

TEST_F(ZRKUIManagerTest, CloseFromInsideAndCloseAll) {
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("TestA");
    ui.OpenUI("TestB");
    Frames(3);
    ui.GetUI("TestA")->Close("");
    EXPECT_FALSE(ui.IsOpen("TestA"));
    // TestB logs nothing, so the last entry can only come from TestA.
    EXPECT_EQ(gCalls.back(), "A.OnClose");
    ui.CloseAllUI();
    EXPECT_FALSE(ui.IsOpen("TestB"));
    EXPECT_TRUE(ui.OpenScreens().empty());
}

TEST_F(ZRKUIManagerTest, AScreenOpensChecksAndClosesAnotherByItsClass) {
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("TestB");
    Frames(3);
    ZRKUI* b = ui.GetUI("TestB");
    b->Open<ZRKUITestA>({std::string("typed")});
    EXPECT_FALSE(b->IsOpen<ZRKUITestA>());  // still loading
    Frames(3);
    EXPECT_TRUE(b->IsOpen<ZRKUITestA>());
    EXPECT_EQ(gCalls.back(), "A.OnOpen typed");
    b->Close<ZRKUITestA>();
    EXPECT_FALSE(ui.IsOpen("TestA"));
    EXPECT_EQ(gCalls.back(), "A.OnClose");
    EXPECT_TRUE(b->IsOpen<ZRKUITestB>());
}
