#include "tests/ui/BoardFixture.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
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
        UseOwnSettings(true);
        WriteDocument("LevelConfig", CATALOGUE);
    }
    ZRKLevelModel::Inst().LoadLevelConfig();
    ZRKLevelModel::Inst().LoadUnlockChapter();
    StartUIManager();
}

bool BoardFixture::Open(const std::string& screen, const platform::Args& args) {
    bool open = GameFixture::Open(screen, args);
    Seconds(0.7f);  // the board's pop-in
    return open;
}

platform::Label* BoardFixture::LabelOf(const std::string& screen, const std::string& path) const {
    platform::Node* node = Child(screen, path);
    return node ? node->GetComponent<platform::Label>() : nullptr;
}

void BoardFixture::Tap(const std::string& screen, const std::string& path) {
    platform::Node* node = Child(screen, path);
    ASSERT_NE(node, nullptr) << screen << "/" << path;
    Tap(node);
}

platform::HeadlessAudio& BoardFixture::Audio() const {
    return dynamic_cast<platform::HeadlessAudio&>(platform::Engine::Get().GetAudio());
}
