#pragma once
#include <string>

#include "ui/ZRKUI.h"

// The celebration after the first finish that completes a chapter: a cup, a line of praise
// and the chapter's flowers, then on as the settlement's "next" would go. The last chapter of
// the game gets words of its own. Args: the level just finished.
class ZRKUIChapterDone : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIChapterDone";

    // The screen that follows a solved level: this one when the finish completed its chapter,
    // otherwise the settlement.
    static std::string ResultScreen(const std::string& levelId, bool isNewPass);

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override { mCanClose = true; }
    void OnBack() override { OnOkBtnClick(); }
    void OnOkBtnClick();

private:
    void SetText(const std::string& path, const std::string& text);

    std::string mLevelId;
    bool mCanClose = true;
};
