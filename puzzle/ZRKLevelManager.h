#pragma once
#include <string>
#include <utility>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Level ids and the way into levels. A level id is "<chapter>_<number>" ("1_1", "3_12").
class ZRKLevelManager : public ZRKIModule, public platform::Singleton<ZRKLevelManager> {
public:
    platform::Task OnInit() override;

    // Chapter and number text of an id; a malformed id fails the assert.
    static std::pair<std::string, std::string> SplitLevelId(const std::string& levelId);
    static int GetLevelChapter(const std::string& levelId);
    static int GetLevelNum(const std::string& levelId);
    // Levels come in runs of three rounds: 1, 2, 3, 1, 2, 3, ...
    static int GetLevelRound(const std::string& levelId);
    static std::string MakeLevelId(int chapter, int levelNum);

    // ---- play clock and the way into a level (ZRKLevelManagerPlayClock.cpp) ----
    // Real time since start-up, so time spent in the background is left out by pausing.
    void SetLevel(const std::string& levelId);
    void EndLevel();
    void PausePlayTime();
    void ResumePlayTime();
    // Whole seconds accumulated up to the last pause or end.
    int getPlayTime() const { return static_cast<int>(mPlayDuration); }
    // The one entry into a level: the first-level guide once, else the level screen.
    void EnterLevel(const std::string& levelId);

    std::string mCurLevelId;
    float mPlayDuration = 0;
    bool mIsPlayingLevel = false;
    float mEnterLevelTime = 0;
    std::string mLevelAfterGuide;

private:
    friend class platform::Singleton<ZRKLevelManager>;
    ZRKLevelManager() = default;
};
