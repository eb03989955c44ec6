#include "tests/features/GuideFixture.h"

#include <filesystem>
#include <fstream>

#include "features/ZRKGuideModel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "storage/ZRKDes.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

ZRK_LINK_UI(ZRKUIGuide)

std::string GuideFixture::GuideConfig() {
    return std::string(R"({"ExtraCfg":[{"HintDiamond":5}],"GuideCfg":[)") +
           R"({"Id":1,"TriggerArgs":"1_1","Description":")" + DESC_FIRST + R"(","BtnText":""},)" +
           R"({"Id":2,"TriggerArgs":"","Description":")" + DESC_INTERFERENCE + R"(","BtnText":"Got it"},)" +
           R"({"Id":3,"TriggerArgs":"","Description":")" + DESC_FILL2 + R"(","BtnText":"Got it"},)" +
           R"({"Id":4,"TriggerArgs":"","Description":")" + DESC_BLACK_HOLE + R"(","BtnText":"Got it"}]})";
}

void GuideFixture::SetUp() {
    GameFixture::SetUp();
    ASSERT_TRUE(ZRKRegistered_ZRKUIGuide);
    std::filesystem::path settings = mDataDir / "Settings";
    std::filesystem::create_directories(settings / "Data");
    mSettingsDir = settings.string();
    platform::Engine::Get().SetSettingsPath(mSettingsDir);
    WriteDocument("GameConfigIOS", GuideConfig());
    ZRKGuideModel::Inst().LoadGuideConfig();
    BuildSceneOnly();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(1);
}

void GuideFixture::WriteDocument(const std::string& name, const std::string& json) const {
    ZRKDes::Bytes plain(json.begin(), json.end());
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
    std::ofstream out(mSettingsDir + "/Data/" + name + ".bytes", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}

bool GuideFixture::IsOpen(const std::string& screen) const { return ZRKUIManager::Inst().IsOpen(screen); }

platform::Node* GuideFixture::Child(const std::string& screen, const std::string& path) const {
    ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
    return ui ? ui->GetNode()->Find(path) : nullptr;
}

void GuideFixture::Tap(platform::Node* node) {
    ASSERT_NE(node, nullptr);
    platform::Vec3 at = node->WorldPosition();
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, {at.x, at.y}});
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, {at.x, at.y}});
    Frames(12);
}
