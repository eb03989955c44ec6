// ZRKLevelManager: the play clock of the current level and the one way into a level.
#include "features/ZRKGuideManager.h"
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
    // The tutorial opens its own level once; the level asked for follows it.
    if (ZRKGuideManager::Inst().TryStartGuide(GuideId::eFistLevel)) {
        mLevelAfterGuide = levelId;
        return;
    }
    ZRKUIManager::Inst().OpenUI("Level", {levelId});
}
