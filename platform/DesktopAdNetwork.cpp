/*
 * Imitates an ad network with timed loads and overlay cards, driven by a frame callback. Each kind
 * of ad goes from idle to pending to ready: Start sets the answer time, and Tick settles the
 * answer and raises the callbacks. Showing an interstitial or a video uses up its ready flag, and
 * an existing overlay means that the ad is on screen. Videos reload by themselves after Init,
 * while interstitials and the banner wait for a request. Delays run on game time, so they stand
 * still while the clock is suspended.
 */
#include "platform/DesktopAdNetwork.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

namespace {

void Info(const std::string& text) { Log::Write(LogLevel::Info, "desktop ad network: " + text); }

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Rounds up, so 0.2 seconds left still reads 1 and 0 appears only when time is up.
std::string Seconds(float left) { return std::to_string(static_cast<int>(std::ceil(std::max(0.f, left)))); }

}  // namespace

DesktopAdNetwork::Config DesktopAdNetwork::ReadConfig() {
    Engine& engine = Engine::Get();
    std::filesystem::path path = std::filesystem::path(engine.PersistentDataPath()) / CONFIG_FILE;
    // With an error code the check does not throw; a failure just falls back to the data folder.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) path = std::filesystem::path(engine.DataPath()) / CONFIG_FILE;
    Config config;
    std::ifstream in(path);
    if (!in) return config;
    // The false turns parse exceptions off: malformed text gives a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write(LogLevel::Error, path.string() + ": not an ad network setting; defaults used");
        return config;
    }
    // A missing key takes the default silently; a value of the wrong type takes it with a logged
    // error.
    auto number = [&](const char* key, float defVal) {
        auto it = doc.find(key);
        if (it == doc.end()) return defVal;
        if (it->is_number()) return it->get<float>();
        Log::Write(LogLevel::Error, path.string() + ": \"" + key + "\" is not a number; default used");
        return defVal;
    };
    config.fillRate = Clamp01(number("fillRate", config.fillRate));
    config.loadSeconds = std::max(0.f, number("loadSeconds", config.loadSeconds));
    config.failRate = Clamp01(number("failRate", config.failRate));
    config.closeDelaySeconds = std::max(0.f, number("closeDelaySeconds", config.closeDelaySeconds));
    config.rewardedSeconds = std::max(0.f, number("rewardedSeconds", config.rewardedSeconds));
    if (auto ads = doc.find("interstitials"); ads != doc.end() && ads->is_array()) {
        std::vector<std::string> names;
        for (const auto& name : *ads)
            if (name.is_string()) names.push_back(name.get<std::string>());
        // An empty list keeps the built-in one, because ShowInterstitial needs at least one name
        // to pick from.
        if (!names.empty()) config.interstitials = std::move(names);
    }
    return config;
}

DesktopAdNetwork::DesktopAdNetwork() {
    // The callback captures this, so the destructor has to remove it.
    mFrameCallback = Engine::Get().AddFrameCallback([this] { Tick(); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    if (Engine::Exists()) Engine::Get().RemoveFrameCallback(mFrameCallback);
}

void DesktopAdNetwork::ValidateIntegration() { Info("integration is complete"); }

void DesktopAdNetwork::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    mConfig = ReadConfig();
    mInitialised = true;
    Info("started for app " + appKey + " with " + std::to_string(adUnits.size()) + " ad units");
    Start(mRewarded);
}

void DesktopAdNetwork::Start(Load& load) {
    // A repeated request changes nothing, so it cannot push back an answer already due.
    if (load.pending || load.ready) return;
    // Reading the file at each load lets an edited setting take effect without a restart.
    mConfig = ReadConfig();
    load.pending = true;
    load.answerAt = Engine::Get().GetClock().Time() + mConfig.loadSeconds;
}

// True at most once per load, since pending is cleared here. With a fill rate of 0.3, a draw of
// 0.25 gives an ad and 0.3 does not. A load without an ad returns to idle, from where Start may
// run again.
bool DesktopAdNetwork::Answered(Load& load, float now) {
    if (!load.pending || now < load.answerAt) return false;
    load.pending = false;
    load.ready = Engine::Get().RandomFloat(0, 1) < mConfig.fillRate;
    return load.ready;
}

bool DesktopAdNetwork::ShowFails() { return Engine::Get().RandomFloat(0, 1) < mConfig.failRate; }

void DesktopAdNetwork::LoadInterstitial() {
    if (mInitialised) Start(mInterstitial);
}

void DesktopAdNetwork::ShowInterstitial() {
    if (!mInterstitial.ready || mInterstitialCard) return;
    // Cleared before the failure draw, so a failed show uses up the ad too.
    mInterstitial.ready = false;
    if (ShowFails()) {
        Info("the interstitial failed to show");
        return;
    }
    const auto& names = mConfig.interstitials;
    const std::string& name = names[Engine::Get().RandomInt(0, static_cast<int>(names.size()))];
    mInterstitialCard = std::make_unique<Overlay>(name);
    if (!mInterstitialCard->Valid()) {
        // An invalid card must not stay, as its presence would block every later show.
        mInterstitialCard.reset();
        return;
    }
    mInterstitialCard->Root()->SetName(INTERSTITIAL_NODE);
    // The button starts hidden; Tick reveals it once the delay has passed.
    mInterstitialCard->SetActive("Card/BtnClose", false);
    mInterstitialCard->OnClick("Card/BtnClose", [this] { CloseInterstitial(); });
    mCloseShowsAt = Engine::Get().GetClock().Time() + mConfig.closeDelaySeconds;
    mInterstitialCard->SetText("Card/Wait", Seconds(mConfig.closeDelaySeconds));
}

void DesktopAdNetwork::CloseInterstitial() {
    // The card goes first, so the callback finds no interstitial on screen.
    mInterstitialCard.reset();
    if (callbacks.onInterstitialClosed) callbacks.onInterstitialClosed();
}

void DesktopAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (!mRewarded.ready || mRewardedCard) return;
    mRewarded.ready = false;
    // Listeners hear that the video is gone before it is known whether the show succeeds.
    if (callbacks.onRewardedAvailabilityChanged) callbacks.onRewardedAvailabilityChanged(false);
    // The card is built only if the failure draw passes. Both a failed draw and an invalid card
    // end here.
    if (ShowFails() || !(mRewardedCard = std::make_unique<Overlay>("Device/RewardedVideo"))->Valid()) {
        mRewardedCard.reset();
        if (callbacks.onRewardedShowFailed)
            callbacks.onRewardedShowFailed(SHOW_FAILED_CODE, "the video failed to play");
        Start(mRewarded);
        return;
    }
    Info("rewarded video shown" + (placement.empty() ? std::string() : " for " + placement));
    mRewardedCard->Root()->SetName(REWARDED_NODE);
    // Closing early ends the video without a reward.
    mRewardedCard->OnClick("Card/BtnClose", [this] { EndRewarded(false); });
    mRewardAt = Engine::Get().GetClock().Time() + mConfig.rewardedSeconds;
    mRewardedCard->SetText("Card/Countdown", Seconds(mConfig.rewardedSeconds));
}

// The order is fixed: the card is removed, the reward is reported if earned, then the end, and
// only then does the next load start.
void DesktopAdNetwork::EndRewarded(bool rewarded) {
    mRewardedCard.reset();
    if (rewarded && callbacks.onRewarded) callbacks.onRewarded();
    if (callbacks.onRewardedEnded) callbacks.onRewardedEnded();
    Start(mRewarded);
}

void DesktopAdNetwork::LoadBanner() {
    if (!mInitialised) return;
    mBannerWanted = true;
    Start(mBanner);
}

void DesktopAdNetwork::DisplayBanner() {
    // A call made before the banner has loaded is remembered, and Tick shows it when the answer
    // comes.
    mBannerWanted = true;
    if (!mBanner.ready || mBannerStrip) return;
    mBannerStrip = std::make_unique<Overlay>("Device/Banner");
    if (!mBannerStrip->Valid()) {
        mBannerStrip.reset();
        return;
    }
    mBannerStrip->Root()->SetName(BANNER_NODE);
}

void DesktopAdNetwork::HideBanner() {
    mBannerWanted = false;
    // The ready flag stays set, so DisplayBanner can bring the strip back without another load.
    mBannerStrip.reset();
}

void DesktopAdNetwork::Tick() {
    float now = Engine::Get().GetClock().Time();
    // The result is not needed: no callback announces a loaded interstitial, and callers ask
    // IsInterstitialReady.
    Answered(mInterstitial, now);
    if (Answered(mBanner, now)) {
        // A loaded banner shows at once unless it was hidden while it loaded.
        if (mBannerWanted) DisplayBanner();
        if (callbacks.onBannerLoaded) callbacks.onBannerLoaded();
    }
    // After an unfilled answer both flags are false, so the second branch starts a new load in the
    // same frame.
    if (Answered(mRewarded, now)) {
        if (callbacks.onRewardedAvailabilityChanged) callbacks.onRewardedAvailabilityChanged(true);
    } else if (mInitialised && !mRewarded.pending && !mRewarded.ready && !mRewardedCard) {
        Start(mRewarded);  // the network keeps looking for a video
    }
    if (mInterstitialCard) {
        // With a delay of 3 and a card shown at 10, the wait text counts 3, 2, 1 and the button
        // replaces it at 13.
        bool closable = now >= mCloseShowsAt;
        mInterstitialCard->SetActive("Card/BtnClose", closable);
        mInterstitialCard->SetActive("Card/Wait", !closable);
        mInterstitialCard->SetText("Card/Wait", Seconds(mCloseShowsAt - now));
    }
    if (mRewardedCard) {
        mRewardedCard->SetText("Card/Countdown", Seconds(mRewardAt - now));
        // Comes last because EndRewarded destroys the card that the line above writes to.
        if (now >= mRewardAt) EndRewarded(true);
    }
}

}  // namespace platform
