#pragma once
#include <functional>
#include <string>

#include "core/ZRKIModule.h"
#include "features/QuestData.h"
#include "platform/Singleton.h"

// True to go on with the next quest.
using QuestDelegate = std::function<bool(const QuestData&)>;

// Counts the player's moves and hints while a level is shown, and shows the completion banner
// the moment one event takes a quest to its target (one banner per event).
class ZRKQuestManager : public ZRKIModule, public platform::Singleton<ZRKQuestManager> {
public:
    platform::Task OnInit() override;
    void OnUnInit() override { UnBindEvent(); }

    // The level screen calls these when a level is shown and when it is finished or left.
    void LevelStart(const std::string& levelId);
    void LevelEnd(const std::string& levelId);

    void TraverseQuestByType(QuestType qt, const QuestDelegate& callback) const;
    void ShowQuestTips(int questId);

    void OnPieceMove(int pieceId);
    void OnFirstFinishLevel(const std::string& levelId);
    void OnUseHint();
    void OnCumulativeLoginChange(int cumulativeLoginDays);
    void OnCollectCropChange();
    void OnFinishChapter(int chapterId);

    int MoveCount() const { return mMoveCount; }
    int UseHintCount() const { return mUseHintCount; }

    // Set when a level ends while the quest screen is open over it: closing the quest screen
    // then goes to that level's selection.
    std::string mNeedGotoSelectLevel;

private:
    friend class platform::Singleton<ZRKQuestManager>;
    ZRKQuestManager() = default;
    void BindEvent();
    void UnBindEvent();
    // The first unclaimed quest of the type that passes `test` gets the banner.
    void TipFirst(QuestType qt, const std::function<bool(const QuestData&)>& test);

    int mMoveCount = 0;
    int mUseHintCount = 0;
};
