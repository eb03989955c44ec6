/*
 * Drives a table of test rows, each found by its path under the scroll view. OnInit attaches the
 * buttons and subscribes to the engine's keys and text, OnOpen shows the current values, and
 * OnUnInit undoes the wiring. A click on an input's background picks the row that typing edits;
 * the row's own button then parses that label with ReadInput and applies the number if it is in
 * range. Labels are the only place where typed values are held, so nothing takes effect until the
 * button is clicked.
 */
#include "features/ZRKUITest.h"

#include <charconv>

#include "bridges/ZRKSdkHelper.h"
#include "monetisation/ShowAdsOpportunity.h"
#include "monetisation/ZRKAdsManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKGameTimeModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUIManager.h"

namespace {

constexpr const char* TABLE = "ScrollView/Table/";
// Rows with an editable number. The same name builds the paths of a row's Button, InputBg and
// Input nodes, so it must match the node in the layout.
const char* const INPUT_ROWS[] = {"UnlockLevel", "AddDiamond", "LevelAniAbTest", "AdsDurationTest", "MapScaleTest"};
const platform::Color INPUT_COLOR{1, 1, 1, 1}, FOCUSED_INPUT_COLOR{1, 0.93f, 0.62f, 1};

std::string ButtonOf(const std::string& row) { return TABLE + row + "/Button"; }

}  // namespace

void ZRKUITest::OnInit() {
    mAdsTestNameList = {"AdMod1",   "AdMod2",         "AdMod4",       "Facebook",   "Vungle",
                        "Applovin", "RewardApplovin", "RewardVungle", "RewardAdmod"};
    // Exposes the method even when the button is missing, but remembers the path only when a
    // handler was attached, which gives OnUnInit the list to detach.
    auto wire = [this](const std::string& path, const std::string& name, Method method) {
        ExposeMethod(name, std::move(method));
        if (platform::Node* btn = ZRKGetChild(path)) {
            AddOnClickWithAnimation(btn, name);
            mWiredButtons.push_back(path);
        }
    };
    wire(ButtonOf("UnlockLevel"), "OnUnlockLevelClick", [this](const platform::Args&) { OnUnlockLevelClick(); });
    wire(ButtonOf("AddDiamond"), "OnAddDiamondClick", [this](const platform::Args&) { OnAddDiamondClick(); });
    wire(ButtonOf("LevelAniAbTest"), "OnLevelAniAbTestClick",
         [this](const platform::Args&) { OnLevelAniAbTestClick(); });
    wire(ButtonOf("AdsDurationTest"), "OnAdsDurationTestClick",
         [this](const platform::Args&) { OnAdsDurationTestClick(); });
    wire(ButtonOf("MapScaleTest"), "OnMapScaleTestClick", [this](const platform::Args&) { OnMapScaleTestClick(); });
    wire(ButtonOf("PrepareAds"), "OnPrepareAdsClick", [this](const platform::Args&) { OnPrepareAdsClick(); });
    wire(ButtonOf("ShowSdkVersion"), "OnShowSdkVersionClick",
         [this](const platform::Args&) { OnShowSdkVersionClick(); });
    wire(ButtonOf("testBtn"), "OnTestBtnClick", [this](const platform::Args&) { OnTestBtnClick(); });
    wire("CloseBtn", "OnCloseBtnClick", [this](const platform::Args&) { OnCloseBtnClick(); });
    std::vector<std::string> inert = {ButtonOf("ClearAllData"), ButtonOf("TestAds"), ButtonOf("AutoTest"),
                                      std::string(TABLE) + "Recharge/Checkbox"};
    for (const std::string& name : mAdsTestNameList) inert.push_back(ButtonOf(name));
    // These buttons share one handler that does nothing; each pass exposes the same name again,
    // and only the path differs.
    for (const std::string& path : inert)
        wire(path, "OnNoEffectClick", [this](const platform::Args&) { OnNoEffectClick(); });
    ExposeMethod("OnInputClick", [this](const platform::Args& a) { OnInputClick(platform::ArgAs<std::string>(a, 0)); });
    for (const char* row : INPUT_ROWS) {
        std::string path = std::string(TABLE) + row + "/InputBg";
        if (platform::Node* bg = ZRKGetChild(path)) {
            // The row name travels as a std::string because the exposed method reads it back with
            // ArgAs<std::string>.
            AddOnClickWithAnimation(bg, "OnInputClick", {std::string(row)});
            mWiredButtons.push_back(path);
        }
    }
    // Must be set before the two subscriptions below: a weak pointer taken from an empty mAlive
    // could never be locked, and the handlers would stay silent.
    mAlive = std::make_shared<bool>(true);
    platform::Engine::Get().Input().onKey.push_back(
        [this, alive = std::weak_ptr<bool>(mAlive)](const platform::KeyEvent& e) {
            // The captured screen is touched only while mAlive exists, since the engine may call
            // this after the screen has gone.
            if (alive.lock()) OnKey(e);
        });
    platform::Engine::Get().Input().onText.push_back(
        [this, alive = std::weak_ptr<bool>(mAlive)](const std::string& text) {
            if (alive.lock()) OnText(text);
        });
    if (auto* status = ZRKGetChild<platform::Label>(std::string(TABLE) + "NormalStart/LabelStatus"))
        status->text = ZRKSdkHelper::Inst().RobustIsNormalStart() ? "YES" : "NO";
}

void ZRKUITest::OnUnInit() {
    for (const std::string& path : mWiredButtons) DelOnClickWithAnimation(ZRKGetChild(path));
    mWiredButtons.clear();
    mAdsTestNameList.clear();
    // The handlers stay in the engine's lists, but without this sole owner their lock() fails and
    // they do nothing. A later OnInit adds new handlers with a new flag, and the old ones stay
    // dead.
    mAlive.reset();
}

void ZRKUITest::OnInputClick(const std::string& row) {
    mFocusedRow = row;
    // Recolours all the rows in one pass, so the row focused before loses its highlight without
    // being tracked.
    for (const char* name : INPUT_ROWS)
        if (auto* bg = ZRKGetChild<platform::Sprite>(std::string(TABLE) + name + "/InputBg"))
            bg->color = name == row ? FOCUSED_INPUT_COLOR : INPUT_COLOR;
}

platform::Label* ZRKUITest::FocusedInput() {
    // The handlers run for the engine's input whether or not this panel is showing, so a closed
    // panel must not be edited. The focused row is kept and works again on the next opening.
    if (mFocusedRow.empty() || !IsOpen(mUIName)) return nullptr;
    return ZRKGetChild<platform::Label>(std::string(TABLE) + mFocusedRow + "/Input");
}

void ZRKUITest::OnKey(const platform::KeyEvent& e) {
    auto* input = FocusedInput();
    // The empty check is required, as pop_back on an empty string is undefined. OnText adds only
    // single-byte characters, so removing one byte removes one typed character.
    if (input && e.down && e.key == platform::KeyEvent::Key::Erase && !input->text.empty()) input->text.pop_back();
}

void ZRKUITest::OnText(const std::string& text) {
    auto* input = FocusedInput();
    if (!input) return;
    // Filters character by character rather than refusing the whole text: "1-2" typed into an
    // empty input leaves "12", because a minus is accepted only in first place. The limit of 9
    // characters, minus included, keeps a typed number at 999999999 at most, which fits a 32-bit
    // int.
    for (char c : text)
        if (((c >= '0' && c <= '9') || (c == '-' && input->text.empty())) && input->text.size() < MAX_INPUT_LENGTH)
            input->text += c;
}

void ZRKUITest::OnOpen(const platform::Args&) {
    if (auto* info = ZRKGetChild<platform::Label>(std::string(TABLE) + "TestAdsInfo")) {
        auto& ads = ZRKAdsManager::Inst();
        // The pacing figures are shown only for a player under the ads rule; the others get the
        // fixed text.
        info->text =
            !ZRKAdsModel::Inst().IsUseAdsRule()
                ? "This player is old player"
                : ZRKTools::Format("Time : {0} ,Show ratio : {1},{2}", ZRKGameTimeModel::Inst().getGameTimeToday(),
                                   ads.getAdsShowScale(ShowAdsOpportunity::PassLevel),
                                   ads.getAdsShowScale(ShowAdsOpportunity::HomeBack));
    }
    auto& levels = ZRKLevelModel::Inst();
    SetInput("LevelAniAbTest", levels.ReadLevelAniTestId());
    SetInput("AdsDurationTest", ZRKAdsModel::Inst().ReadAdsDurationId());
    const auto* scale = levels.GetMapScaleTestData();
    // Without map scale data the row shows 0, a value OnMapScaleTestClick refuses, so clicking its
    // button unchanged saves nothing.
    SetInput("MapScaleTest", scale ? scale->Id : 0);
}

bool ZRKUITest::ReadInput(const std::string& row, int& value) {
    auto* input = ZRKGetChild<platform::Label>(std::string(TABLE) + row + "/Input");
    if (!input) return false;
    const std::string& text = input->text;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" passes, while "12a", "-" and an empty label fail. For
    // "12a" from_chars has already written 12 into value, so callers must test the result before
    // they use the number.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

void ZRKUITest::SetInput(const std::string& row, int value) {
    if (auto* input = ZRKGetChild<platform::Label>(std::string(TABLE) + row + "/Input"))
        input->text = std::to_string(value);
}

void ZRKUITest::OnUnlockLevelClick() {
    int count = 0;
    if (ReadInput("UnlockLevel", count) && count > 0) UnlockLevels(count);
}

// Finishes the unfinished levels among the first `count` levels, counted from chapter 1. Levels
// already finished use up the count too: with 5 asked for and 2 of the first 5 finished, 3 are
// unlocked. Asking for more than exist simply stops at the last chapter.
void ZRKUITest::UnlockLevels(int count) {
    auto& model = ZRKLevelModel::Inst();
    std::vector<std::string> collected;
    std::vector<int> chapters;
    int examined = 0;
    for (int chapter = 1; chapter <= model.GetChapterCount() && examined < count; ++chapter) {
        const auto* levels = model.GetChapterLevels(chapter);
        if (!levels) continue;
        chapters.push_back(chapter);
        for (const LevelData* level : *levels) {
            // The increment happens even on the level that breaks the loop, which leaves examined
            // above count and so ends the chapter loop as well. With count 5 and chapters of 3 and
            // 4 levels, the third level of chapter 2 is the one that stops it.
            if (examined++ >= count) break;
            if (!model.IsLevelFinish(level->LevelId)) collected.push_back(level->LevelId);
        }
    }
    auto& store = ZRKDefSyncData::shared();
    // One begin and commit enclose the updates of all the levels, instead of a pair for each
    // level.
    store.begin();
    for (const std::string& id : collected) {
        // Each unlocked level also adds to today's total of the ads rule, so unlocking here moves
        // the ad pacing too.
        ZRKAdsModel::Inst().IncAdsRuleTotalTimesToday();
        model.IncFinishLevel(id);
    }
    store.commit();
    auto& ui = ZRKUIManager::Inst();
    // The chapter screen is refreshed only after the commit, and only if it is open and something
    // changed.
    if (collected.empty() || !ui.IsOpen("SelectChapter")) return;
    for (int chapter : chapters) ui.CallUIMethod("SelectChapter", "UpdateItem", {chapter, false});
}

void ZRKUITest::OnAddDiamondClick() {
    int count = 0;
    // The input accepts a minus, so negative amounts are refused here; this button can only add.
    if (!ReadInput("AddDiamond", count) || count <= 0) return;
    ZRKPlayerData::Inst().IncDiamond(count);
    ZRKTools::Log("inc diamon {0}", count);
}

void ZRKUITest::OnLevelAniAbTestClick() {
    int id = 0;
    // Only cohorts 1 to 3 are saved; any other number is ignored and stays in the input.
    if (ReadInput("LevelAniAbTest", id) && id >= 1 && id <= 3) ZRKLevelModel::Inst().SaveLevelAniTestId(id);
}

void ZRKUITest::OnAdsDurationTestClick() {
    int id = 0;
    if (ReadInput("AdsDurationTest", id) && id >= 1 && id <= 3) ZRKAdsModel::Inst().SaveAdsDurationId(id);
}

void ZRKUITest::OnMapScaleTestClick() {
    int id = 0;
    if (ReadInput("MapScaleTest", id) && id >= 1 && id <= 2) ZRKLevelModel::Inst().SaveMapScaleTestId(id);
}

void ZRKUITest::OnPrepareAdsClick() { ZRKSdkHelper::Inst().PrepareAds(); }

void ZRKUITest::OnShowSdkVersionClick() {
    ZRKUIManager::Inst().OpenUI("CommonBoard", {std::string("SDK Version"), ZRKSdkHelper::Inst().GetExtLibVersion()});
}

void ZRKUITest::OnTestBtnClick() {
    ZRKTools::Log("test click");
    ZRKSdkHelper::Inst().FBStandardEvent("test");
}
