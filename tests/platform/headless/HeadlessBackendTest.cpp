/*
 * Exercises the backend that the engine uses when no window is wanted, which notes requests
 * instead of carrying them out. Calls go in through the engine's public interface or the recorder
 * itself, and the results are read back from the backend and its recorder. The last test drives
 * the main loop with a fixed time step, so frame counts and clock time are exact and do not depend
 * on the machine.
 */
#include <cmath>

#include "platform/Engine.h"
#include "platform/MainLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/engine/EngineFixture.h"

using platform::HeadlessBackend;

class HeadlessBackendTest : public EngineFixture {
protected:
    // The cast is to a reference, so a different backend throws std::bad_cast here and the test
    // fails at once.
    HeadlessBackend& Backend() { return dynamic_cast<HeadlessBackend&>(platform::Engine::Get().GetBackend()); }
};

TEST_F(HeadlessBackendTest, IsTheEnginesDefaultAndRecordsInsteadOfActing) {
    auto& engine = platform::Engine::Get();
    HeadlessBackend& backend = Backend();
    EXPECT_TRUE(backend.Headless());
    EXPECT_TRUE(backend.PollEvents(engine));
    EXPECT_EQ(backend.ScreenSize(), (platform::Vec2{768, 1364}));
    EXPECT_TRUE(backend.OpenUrl("mailto:farm@example.com"));
    EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{"mailto:farm@example.com"});
}

TEST_F(HeadlessBackendTest, AudioRecordsMusicSoundsAndVolumes) {
    auto& audio = Backend().Recorder();
    auto& engine = platform::Engine::Get();
    engine.GetAudio().PlayMusic("BGM", true);
    EXPECT_EQ(audio.CurrentMusic(), "BGM");
    EXPECT_TRUE(audio.MusicLooping());
    engine.GetAudio().PlayMusic("BGM_Win", false);
    EXPECT_EQ(audio.MusicStarts(), 2);
    EXPECT_FALSE(audio.MusicLooping());
    engine.GetAudio().StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");

    engine.GetAudio().PlaySound("Button");
    engine.GetAudio().PlaySound("Tips");
    EXPECT_EQ(audio.Sounds(), (std::vector<std::string>{"Button", "Tips"}));
    EXPECT_EQ(audio.LastSound(), "Tips");
}

TEST_F(HeadlessBackendTest, VolumesAreKeptInRange) {
    struct Case {
        float in, out;
    };
    // NaN needs its own case: comparisons with it are false, so a plain clamp would pass it
    // through.
    for (Case c : {Case{0.6f, 0.6f}, Case{0, 0}, Case{1.5f, 1}, Case{-0.2f, 0}, Case{NAN, 0}}) {
        auto& audio = Backend().Recorder();
        audio.SetMusicVolume(c.in);
        audio.SetSoundVolume(c.in);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(audio.SoundVolume(), c.out) << c.in;
    }
}

TEST_F(HeadlessBackendTest, LoopStepsAFixedFrameUntilTheGameQuitsOrTheCallerStops) {
    auto& engine = platform::Engine::Get();
    int frames = 0;
    engine.AddFrameCallback([&] { ++frames; });
    platform::MainLoop::Options options;
    options.fixedDeltaTime = 1.f / 60;
    options.maxFrames = 100;
    options.until = [&] { return frames == 30; };  // a script that has finished
    // The callback has counted 30 frames when until turns true, well before maxFrames; 30 steps of
    // 1/60 make half a second.
    EXPECT_EQ(platform::MainLoop::Run(engine, options).Count(), 30u);
    EXPECT_NEAR(engine.GetClock().Time(), 0.5f, 1e-4);

    options.until = nullptr;
    engine.AddFrameCallback([&] {
        if (frames == 45) engine.RequestQuit();
    });
    // The counter carries on from 30, so the quit at 45 ends this run after 15 frames.
    EXPECT_EQ(platform::MainLoop::Run(engine, options).Count(), 15u);
}
