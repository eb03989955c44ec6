/*
 * Puts a larger catalogue in place of the base fixture's and drives the selection screens with the
 * UI manager running. The base setup writes its own document first; this one overwrites it under
 * the same name before LoadLevels, so the model sees only the second. Input is queued and then
 * takes a frame to be handled.
 */
#include "tests/puzzle/SelectionFixture.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace {

std::string Catalogue() {
    std::string levels;
    auto add = [&](int chapter, int n) {
        // True for 1_5, 1_15, 1_25, 1_35, 1_45 and 2_5; chapter 3 stops at 4 and has none.
        bool reward = n % 10 == 5;
        levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId":")" + std::to_string(chapter) + "_" +
                  std::to_string(n) + R"(","Crop":"1|2","IsRewardLevel":)" + (reward ? "1" : "0") +
                  R"(,"RewardDiamond":)" + (reward ? "20" : "0") + "}";
    };
    // 45 + 6 + 4 = 55 levels, which is 3 * 18 + 1.
    for (int n = 1; n <= 45; ++n) add(1, n);
    for (int n = 1; n <= 6; ++n) add(2, n);
    for (int n = 1; n <= 4; ++n) add(3, n);  // the catalogue holds 3k + 1 levels
    return R"({"LevelCfg":[)" + levels +
           R"(],"ChapterCfg":[)"
           R"({"ChapterId":1,"Name":"Spring","Description":"First sprouts","UnlockCondition":0,"UnlockDiamond":0,"Category":1},)"
           R"({"ChapterId":2,"Name":"Summer","Description":"Berries","UnlockCondition":35,"UnlockDiamond":50,"Category":1},)"
           R"({"ChapterId":3,"Name":"Gold","Description":"The best","UnlockCondition":100,"UnlockDiamond":90,"Category":2}]})";
}

}  // namespace

void SelectionFixture::SetUp() {
    ProgressFixture::SetUp();
    WriteDocument("LevelConfig", Catalogue());
    LoadLevels();
    StartUIManager();
    Frames(1);
}

void SelectionFixture::OpenScreen(const std::string& name, const platform::Args& args) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(Open(name, args, 3.f)) << name;
    Frames(1);
}

platform::Node* SelectionFixture::Child(const std::string& path) {
    return platform::Engine::Get().Scene()->Find("UIRoot/Center/" + path);
}

void SelectionFixture::Wheel(platform::Vec2 at, float steps) {
    platform::PointerEvent e{platform::PointerEvent::Type::Wheel, at};
    e.wheel = steps;
    platform::Engine::Get().Input().Queue(e);
    Frames(1);
}
