#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUI.h"

// The makers' debug panel: internal facts (the last start, the ad pacing), unlocking levels,
// adding diamonds, forcing the A/B cohorts and poking the ad and social bridges. Opened by
// its name only (the makers' key, a script), never by the player's own flow.
class ZRKUITest : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUITest";

    void OnInit() override;
    void OnUnInit() override;
    void OnOpen(const platform::Args& args) override;

    void OnUnlockLevelClick();
    void OnAddDiamondClick();
    void OnLevelAniAbTestClick();
    void OnAdsDurationTestClick();
    void OnMapScaleTestClick();
    void OnPrepareAdsClick();
    void OnShowSdkVersionClick();
    void OnTestBtnClick();
    void OnCloseBtnClick() { Close(); }
    void OnNoEffectClick() {}
    // Typing goes to the input of the row clicked last.
    void OnInputClick(const std::string& row);
    static constexpr size_t MAX_INPUT_LENGTH = 9;

    std::vector<std::string> mAdsTestNameList;

private:
    // The integer typed into the row's input; nothing for anything else.
    bool ReadInput(const std::string& row, int& value);
    void SetInput(const std::string& row, int value);
    void UnlockLevels(int count);
    platform::Label* FocusedInput();
    void OnKey(const platform::KeyEvent& e);
    void OnText(const std::string& text);

    std::vector<std::string> mWiredButtons;
    std::string mFocusedRow;
    std::shared_ptr<bool> mAlive;  // lets the engine's key handler outlive this screen
};
