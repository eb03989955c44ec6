#pragma once
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Seconds spent playing levels today (persisted, reset on a new day) and in the current level.
class ZRKGameTimeModel : public ZRKIModule, public platform::Singleton<ZRKGameTimeModel> {
public:
    static constexpr const char* KEY_PLAY_GAME_TIME_TODAY = "PlayGameTimeToday";
    static constexpr const char* KEY_LAST_SAVE_PLAY_GAME_TIME_DATE = "LastSavePlayGameTimeDate";

    platform::Task OnInit() override;

    void initGameTime();
    // Memory only; saveGameTime persists.
    void addGameTime(float time) { mPlayGameTimeToday += time; }
    void addLevelGameTime(float time) { mLevelGameTime += time; }
    void clearLevelTime() { mLevelGameTime = 0; }
    void saveGameTime();
    void resetData();
    float getGameTimeToday() const { return mPlayGameTimeToday; }
    float getLevelGameTime() const { return mLevelGameTime; }

private:
    friend class platform::Singleton<ZRKGameTimeModel>;
    ZRKGameTimeModel() = default;

    float mPlayGameTimeToday = 0;
    float mLevelGameTime = 0;
};
