#include "tests/puzzle/SelectionFixture.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "puzzle/ZRKLevelModel.h"
#include "ui/ZRKUIManager.h"

namespace {

std::string Catalogue() {
    std::string levels;
    auto add = [&](int chapter, int n) {
        bool reward = n % 10 == 5;
        levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId":")" + std::to_string(chapter) + "_" +
                  std::to_string(n) + R"(","Crop":"1|2","IsRewardLevel":)" + (reward ? "1" : "0") +
                  R"(,"RewardDiamond":)" + (reward ? "20" : "0") + "}";
    };
    for (int n = 1; n <= 45; ++n) add(1, n);
    for (int n = 1; n <= 6; ++n) add(2, n);
    for (int n = 1; n <= 4; ++n) add(3, n);  // the catalogue holds 3k + 1 levels
    return R"({"LevelCfg":[)" + levels + R"(],"ChapterCfg":[)"
           R"({"ChapterId":1,"Name":"Spring","Description":"First sprouts","UnlockCondition":0,"UnlockDiamond":0,"Category":1},)"
           R"({"ChapterId":2,"Name":"Summer","Description":"Berries","UnlockCondition":35,"UnlockDiamond":50,"Category":1},)"
           R"({"ChapterId":3,"Name":"Gold","Description":"The best","UnlockCondition":100,"UnlockDiamond":90,"Category":2}]})";
}

}  // namespace

void SelectionFixture::SetUp() {
    ProgressFixture::SetUp();
    WriteDocument("LevelConfig", Catalogue());
    BuildSceneOnly();
    LoadLevels();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(2);
}

void SelectionFixture::OpenScreen(const std::string& name, const platform::Args& args) {
    ZRKUIManager::Inst().OpenUI(name, args);
    ASSERT_TRUE(RunUntil([&] { return IsOpen(name); }, 3.f)) << name;
    Frames(1);
}

bool SelectionFixture::IsOpen(const std::string& name) const { return ZRKUIManager::Inst().IsOpen(name); }

platform::Node* SelectionFixture::Child(const std::string& path) const {
    return platform::Engine::Get().Scene()->Find("UIRoot/Center/" + path);
}

void SelectionFixture::Tap(platform::Node* node) {
    ASSERT_NE(node, nullptr);
    platform::Vec2 p = node->WorldPosition().XY();
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, p});
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, p});
    Seconds(0.4f);  // the click pop, then the handler
}

void SelectionFixture::Drag(platform::Vec2 from, platform::Vec2 to, int frames) {
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, from});
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input.Queue({platform::PointerEvent::Type::Move, from + (to - from) * t});
        Frames(1);
    }
    input.Queue({platform::PointerEvent::Type::Release, to});
    Frames(1);
}

void SelectionFixture::Wheel(platform::Vec2 at, float steps) {
    platform::PointerEvent e{platform::PointerEvent::Type::Wheel, at};
    e.wheel = steps;
    platform::Engine::Get().Input().Queue(e);
    Frames(1);
}
