/*
 * Declares a chapter screen that keeps one grid helper for the row of pages and another per
 * category for the lists inside them. The maps lead from a chapter or category key to the nodes
 * built for it, so that a single chapter can be refreshed or scrolled to without a rebuild.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/ui/PageIndicator.h"
#include "puzzle/ChapterCategory.h"
#include "ui/ZRKGridHelper.h"
#include "ui/ZRKUI.h"

namespace platform {
class Node;
class Label;
class Panel;
}  // namespace platform

// The chapters, one swipeable page per category with a vertical list on each: locked chapters
// grey with the flowers they need, open ones green with their progress, finished ones golden.
class ZRKUISelectChapter : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUISelectChapter";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;

    void UpdateItem(int chapterId, bool withUnlockAni);
    void ScrollToChapter(int chapterId);
    void OnItemClick(const std::string& itemName);
    void OnBackBtnClick();
    UIRole Role() const override { return UIRole::eScreen; }
    // Takes the same path as the on-screen back button, so both leave the screen alike.
    void OnBack() override { OnBackBtnClick(); }
    void OnLeftArrowBtnClick();
    void OnRightArrowBtnClick();
    void OnCenter(platform::Node* centred);

    ZRKGridHelper mScrollGridHelper;
    std::map<ChapterCategory, ZRKGridHelper> mCategoryGridHelperDic;
    // Plain pointers that do not keep their nodes alive; an entry must go when its node does.
    std::map<int, platform::Node*> mChapterTransDic;
    std::map<int, platform::Panel*> mChapterScrollPanel;
    int mCurPage = 0;
    // Held as an int, so it needs a cast back to ChapterCategory before it can index
    // mCategoryGridHelperDic.
    int mCurCategory = static_cast<int>(ChapterCategory::Base);
    int mTotalPage = static_cast<int>(ChapterCategory::Premium);  // every category but Guide
    uint64_t mCenteringObjectId = 0;
    platform::Label* mFlowerCountLabel = nullptr;

    // Channels are fractions of 1: 0.988 is about 252 of 255.
    static constexpr platform::Color mColorYellow1{1.f, 0.988f, 0.545f, 1.f};
    static constexpr platform::Color mColorYellow2{1.f, 0.957f, 0.745f, 1.f};
    static constexpr platform::Color mColorGray1{0.384f, 0.384f, 0.384f, 1.f};
    static constexpr platform::Color mColorGray2{0.494f, 0.494f, 0.494f, 1.f};
    static constexpr platform::Color mColorGreen1{0.219f, 0.5f, 0.098f, 1.f};
    static constexpr platform::Color mColorGreen2{0.369f, 0.584f, 0.082f, 1.f};

private:
    void BuildPage(ChapterCategory category, const ZRKGridHelper::Json& itemTemplate);
    platform::PageIndicator mIndicator;
    ZRKGridHelper::Json mUnlockAniTemp;
};
