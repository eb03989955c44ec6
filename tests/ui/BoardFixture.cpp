#include "tests/ui/BoardFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDes.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

// The boards under test, linked in even where the game's screen list does not name them yet.
ZRK_LINK_UI(ZRKUIMessage)
ZRK_LINK_UI(ZRKUICommonBoard)
ZRK_LINK_UI(ZRKUIMaxin)
ZRK_LINK_UI(ZRKUISetting)
ZRK_LINK_UI(ZRKUIQuit)

namespace {

constexpr const char* CATALOGUE = R"({"LevelCfg":[
  {"LevelId":"1_1","Crop":"1|2"},{"LevelId":"1_2","Crop":"1|2"},{"LevelId":"2_1","Crop":"1|2"},{"LevelId":"3_1","Crop":"1|2"}],
 "ChapterCfg":[
  {"ChapterId":1,"Name":"Spring","UnlockCondition":0,"UnlockDiamond":0,"Category":1},
  {"ChapterId":2,"Name":"Summer","UnlockCondition":3,"UnlockDiamond":50,"Category":1},
  {"ChapterId":3,"Name":"Autumn","UnlockCondition":30,"UnlockDiamond":90,"Category":1}]})";

}  // namespace

void BoardFixture::SetUp() {
    GameFixture::SetUp();
    ASSERT_TRUE(ZRKRegistered_ZRKUIMessage && ZRKRegistered_ZRKUICommonBoard && ZRKRegistered_ZRKUIMaxin &&
                ZRKRegistered_ZRKUISetting && ZRKRegistered_ZRKUIQuit);
    if (!mShippedLevels) {
        std::filesystem::path settings = mDataDir / "Settings";
        std::filesystem::create_directories(settings / "Data");
        std::filesystem::copy_file(BinDir() + "/Settings/Data/GameConfigIOS.bytes", settings / "Data/GameConfigIOS.bytes");
        mSettingsDir = settings.string();
        platform::Engine::Get().SetSettingsPath(mSettingsDir);
        WriteDocument("LevelConfig", CATALOGUE);
    }
    ZRKLevelModel::Inst().LoadLevelConfig();
    ZRKLevelModel::Inst().LoadUnlockChapter();
    BuildSceneOnly();
    platform::Engine::Get().StartTask(ZRKUIManager::Inst().OnInit());
    Frames(1);
}

void BoardFixture::WriteDocument(const std::string& name, const std::string& json) const {
    ZRKDes::Bytes plain(json.begin(), json.end());
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
    std::ofstream out(mSettingsDir + "/Data/" + name + ".bytes", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}

bool BoardFixture::Open(const std::string& screen, const platform::Args& args) {
    ZRKUIManager::Inst().OpenUI(screen, args);
    bool open = RunUntil([&] { return IsOpen(screen); }, 2.f);
    Seconds(0.7f);  // the board's pop-in
    return open;
}

bool BoardFixture::IsOpen(const std::string& screen) const { return ZRKUIManager::Inst().IsOpen(screen); }

platform::Node* BoardFixture::Child(const std::string& screen, const std::string& path) const {
    ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
    return ui ? ui->GetNode()->Find(path) : nullptr;
}

platform::Label* BoardFixture::LabelOf(const std::string& screen, const std::string& path) const {
    platform::Node* node = Child(screen, path);
    return node ? node->GetComponent<platform::Label>() : nullptr;
}

void BoardFixture::Tap(const std::string& screen, const std::string& path) {
    platform::Node* node = Child(screen, path);
    ASSERT_NE(node, nullptr) << screen << "/" << path;
    platform::Vec3 at = node->WorldPosition();
    auto& input = platform::Engine::Get().Input();
    input.Queue({platform::PointerEvent::Type::Press, {at.x, at.y}});
    Frames(1);
    input.Queue({platform::PointerEvent::Type::Release, {at.x, at.y}});
    Frames(12);
}

platform::HeadlessAudio& BoardFixture::Audio() const {
    return dynamic_cast<platform::HeadlessAudio&>(platform::Engine::Get().GetAudio());
}
