#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/ui/PageIndicator.h"
#include "ui/ZRKGridHelper.h"
#include "ui/ZRKUI.h"

namespace platform {
class Node;
class Label;
}  // namespace platform
struct LevelData;

// The levels of one chapter on pages of 4 x 5: finished ones with their flower and round,
// the next one to play, and the locked rest.
class ZRKUISelectLevel : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUISelectLevel";
    static constexpr int mPageCol = 4;
    static constexpr int mPageRow = 5;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnItemClick(const std::string& levelId);
    void OnBackBtnClick();
    UIRole Role() const override { return UIRole::eScreen; }
    void OnBack() override { OnBackBtnClick(); }
    void OnLeftArrowBtnClick();
    void OnRightArrowBtnClick();
    void OnCenter(platform::Node* centred);

    int mChapterId = 0;
    ZRKGridHelper mGridHelper;
    std::map<std::string, platform::Node*> mItemTransDic;
    int mCurPage = 0;
    int mTotalPage = 0;
    int mShouldCenterPage = -1;
    uint64_t mCenteringObjectId = 0;

private:
    void BuildItems();
    void UpdateItem(platform::Node* item, const LevelData& level, int finished);

    platform::PageIndicator mIndicator;
    platform::Label* mTitle = nullptr;
};
