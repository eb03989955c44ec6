// ZRKLevelManager: the play clock of the current level and the one way into a level.
#include "platform/Engine.h"
#include "puzzle/ZRKLevelManager.h"
#include "shell/ZRKGameTimeModel.h"
#include "ui/ZRKUIManager.h"

namespace {
float Now() { return platform::Engine::Get().GetClock().RealtimeSinceStartup(); }
}  // namespace

void ZRKLevelManager::SetLevel(const std::string& levelId) {
    mCurLevelId = levelId;
    mPlayDuration = 0;
    mIsPlayingLevel = true;
    mEnterLevelTime = Now();
    ZRKGameTimeModel::Inst().clearLevelTime();
}

void ZRKLevelManager::PausePlayTime() {
    if (!mIsPlayingLevel) return;
    float now = Now();
    mPlayDuration += now - mEnterLevelTime;
    mEnterLevelTime = now;
}

void ZRKLevelManager::ResumePlayTime() {
    if (mIsPlayingLevel) mEnterLevelTime = Now();
}

void ZRKLevelManager::EndLevel() {
    PausePlayTime();
    mIsPlayingLevel = false;
}

void ZRKLevelManager::EnterLevel(const std::string& levelId) {
    // The first-level guide takes over here once it exists; until then every level opens directly.
    ZRKUIManager::Inst().OpenUI("Level", {levelId});
}
