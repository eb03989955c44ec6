#pragma once
#include <vector>

#include "features/DiamondCounter.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKWrapContentHelper.h"

struct QuestData;

// The quest list: unclaimed before claimed, finished before unfinished; a finished row's
// reward is claimed with a tap and flies to the diamond counter.
class ZRKUIQuest : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIQuest";
    static constexpr float FLY_TIME = 0.8f;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    void OnDestroy() override;

    void OnBackBtnClick();
    // A screen of its own: the completion show goes on beneath it (and pays there).
    UIRole Role() const override { return UIRole::eScreen; }
    void OnDiamondBtnClick();
    void OnDiamondChange(int preNum, int curNum) { mDiamond.Change(preNum, curNum); }

    // The quests in the order the list shows them.
    const std::vector<const QuestData*>& Shown() const { return mQuestList; }

private:
    void RefreshList();
    void OnItemChange(platform::Node* item, int index);
    void OnItemClick(platform::Node* item, int index);
    void Claim(platform::Node* item, const QuestData& quest);

    ZRKWrapContentHelper mList;
    std::vector<const QuestData*> mQuestList;
    DiamondCounter mDiamond;
    platform::Node* mDiamondSprite = nullptr;
    bool mClaimedThisOpening = false;
};
