/*
 * Chooses and runs the screen shown after a solved level. ResultScreen is asked first and names
 * this screen or the settlement; OnOpen then fills the texts from the level's chapter, and the
 * button or back key closes the screen and moves on through the settlement's GoNextFrom. One flag
 * lets a single press through per opening.
 */
#include "puzzle/ZRKUIChapterDone.h"

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUISettlement.h"
#include "shell/ZRKAudioManager.h"
#include "ui/ZRKCommAnimation.h"

std::string ZRKUIChapterDone::ResultScreen(const std::string& levelId, bool isNewPass) {
    // The finish must already be stored, since IsChapterFinish reads the saved count. A replay
    // never leads to the celebration, even in a completed chapter.
    bool done = isNewPass && ZRKLevelModel::Inst().IsChapterFinish(ZRKLevelManager::GetLevelChapter(levelId));
    return done ? "ChapterDone" : "Settlement";
}

void ZRKUIChapterDone::OnInit() {
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("Board/BtnOk"), "OnOkBtnClick");
}

void ZRKUIChapterDone::OnOpen(const platform::Args& args) {
    mLevelId = platform::ArgAs<std::string>(args, 0);
    auto& model = ZRKLevelModel::Inst();
    int chapter = ZRKLevelManager::GetLevelChapter(mLevelId);
    const ChapterData* data = model.GetChapterData(chapter);
    // A chapter missing from the catalogue leaves the name empty and the level count at 0 instead
    // of failing.
    std::string name = data ? data->Name : "";
    // No next level means the game's end, which switches the title, the text and the button's
    // label.
    bool lastChapter = model.GetNextLevel(mLevelId).empty();
    SetText("Board/LabelTitle", lastChapter ? "Valley Harvested!" : "Chapter Complete!");
    SetText("Board/LabelChapter", name);
    SetText("Board/LabelText", lastChapter ? "You farmed every last field.\nA true master farmer!"
                                           : "Every field is harvested.\nNew fields wait for you!");
    SetText("Board/Flowers/Label",
            std::to_string(model.ReadChapterFlower(chapter)) + "/" + std::to_string(data ? data->LevelCount : 0));
    SetText("Board/BtnOk/Animation/Label", lastChapter ? "OK" : "Next");
    ZRKAudioManager::Inst().PlaySound("UnlockCup");
    if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
    if (platform::Node* glow = ZRKGetChild("Board/Glow")) {
        auto* spin = platform::Tween::Of(glow, platform::Tween::Property::Rotation);
        spin->from = {0, 0, 0};
        // A full turn ends where it began, so the loop shows no jump.
        spin->to = {0, 0, 360};
        spin->duration = 6.f;
        spin->style = platform::Tween::Style::Loop;
        spin->Play();
    }
}

void ZRKUIChapterDone::OnOkBtnClick() {
    // The back key comes through here too. The flag drops before Close and is raised again by
    // OnClose, so a double press cannot advance twice.
    if (!mCanClose) return;
    mCanClose = false;
    std::string levelId = mLevelId;  // closing may reopen screens that reuse this one
    Close();
    ZRKUISettlement::GoNextFrom(levelId, true);
}

void ZRKUIChapterDone::SetText(const std::string& path, const std::string& text) {
    if (auto* label = ZRKGetChild<platform::Label>(path)) label->text = text;
}
