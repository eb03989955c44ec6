/*
 * Runs the windowed SDL backend on an offscreen video driver and a silent audio driver. SetUp
 * creates the backend, hands it to the engine and records every key that reaches the handlers.
 * Tests then feed it SDL events, either straight through Handle or by way of SDL's queue, and
 * watch the engine's focus, clock and keys. Others draw scenes and check screenshots, the art kept
 * in memory, whether a frame was shown, and how long to wait between frames.
 */
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Engine.h"
#include "platform/MainLoop.h"
#include "platform/Node.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/engine/SceneShot.h"

using platform::KeyEvent;
using platform::SdlBackend;

class SdlBackendTest : public SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        // Both drivers must be named before Create, since SDL reads them when it starts up. The
        // final 0 keeps a driver that the environment already sets.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no desktop needed
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto backend = SdlBackend::Create({"test", 384, 682, false});
        ASSERT_NE(backend, nullptr);
        // The engine takes ownership below, so this plain pointer is good only while the engine
        // keeps this backend.
        mBackend = backend.get();
        platform::Engine::Get().SetBackend(std::move(backend));
        platform::Engine::Get().Input().onKey.push_back([this](const KeyEvent& k) { mKeys.push_back(k); });
    }
    SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // The event is zeroed first, so no modifier is held unless a test sets one.
    SDL_Event Key(SDL_Keycode key, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }

    SdlBackend* mBackend = nullptr;
    std::vector<KeyEvent> mKeys;
};

TEST_F(SdlBackendTest, WindowEventsDriveFocusPauseAndClose) {
    auto& engine = platform::Engine::Get();
    EXPECT_FALSE(mBackend->Headless());
    EXPECT_TRUE(mBackend->Handle(engine, Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_FALSE(engine.HasFocus());
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(engine.HasFocus());

    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_MINIMIZED));
    // Minimising suspends the game clock, whereas losing focus above is checked only as a focus
    // change.
    EXPECT_TRUE(engine.GetClock().Suspended());
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.GetClock().Suspended());

    EXPECT_TRUE(mBackend->PollEvents(engine));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // False tells the caller to stop; it is the answer to the quit event waiting in the queue.
    EXPECT_FALSE(mBackend->PollEvents(engine));
}

TEST_F(SdlBackendTest, BackAndScreenshotKeysReachTheKeyHandlers) {
    auto& engine = platform::Engine::Get();
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F12, SDLK_a}) mBackend->Handle(engine, Key(k));
    mBackend->Handle(engine, Key(SDLK_ESCAPE, false));
    Frames(1);
    // Four presses and one release, kept in the order they were handled. Releases are passed on
    // too and differ in down.
    ASSERT_EQ(mKeys.size(), 5u);
    EXPECT_EQ(mKeys[0].key, KeyEvent::Key::Back);
    EXPECT_EQ(mKeys[1].key, KeyEvent::Key::Back);
    EXPECT_EQ(mKeys[2].key, KeyEvent::Key::Screenshot);
    EXPECT_EQ(mKeys[3].key, KeyEvent::Key::Other);  // passed on by name
    EXPECT_EQ(mKeys[3].name, "A");
    EXPECT_EQ(mKeys[4].key, KeyEvent::Key::Back);
    EXPECT_FALSE(mKeys[4].down);
}

TEST_F(SdlBackendTest, F11AltReturnAndTheMouseBackButtonMapToTheirKeys) {
    auto& engine = platform::Engine::Get();
    mBackend->Handle(engine, Key(SDLK_F11));
    SDL_Event altReturn = Key(SDLK_RETURN);
    altReturn.key.keysym.mod = KMOD_LALT;
    mBackend->Handle(engine, altReturn);
    // Return without Alt must stay an ordinary key, or confirming something would switch to
    // fullscreen.
    mBackend->Handle(engine, Key(SDLK_RETURN));
    SDL_Event x1{};
    x1.type = SDL_MOUSEBUTTONDOWN;
    x1.button.button = SDL_BUTTON_X1;
    mBackend->Handle(engine, x1);
    Frames(1);
    ASSERT_EQ(mKeys.size(), 4u);
    EXPECT_EQ(mKeys[0].key, KeyEvent::Key::Fullscreen);
    EXPECT_EQ(mKeys[1].key, KeyEvent::Key::Fullscreen);
    EXPECT_EQ(mKeys[2].key, KeyEvent::Key::Other);
    // The extra mouse button arrives as a key press, so handlers need no mouse code to go back.
    EXPECT_EQ(mKeys[3].key, KeyEvent::Key::Back);
    EXPECT_TRUE(mKeys[3].down);
}

TEST_F(SdlBackendTest, ScreenshotIsInDesignResolutionWhateverTheWindow) {
    WriteSvg(
        "red",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/></svg>)");
    AddSprite("red", 0, 0, 100, 100);
    Frames(2);  // draws into the small window
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(mShot->w, 768);
    EXPECT_EQ(mShot->h, 1364);
    EXPECT_TRUE(SameColor(At(0, 0), SDL_Color{255, 0, 0, 255}));
    // The size reported is that of the design, though the window was created at 384 by 682.
    EXPECT_EQ(mBackend->ScreenSize(), (platform::Vec2{768, 1364}));
}

TEST_F(SdlBackendTest, AScreenshotLeavesTheWindowOnlyTheArtItsLastFrameDrewAndASecondStillWorks) {
    WriteSvg("red", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
<rect width="10" height="10" fill="red"/><rect width="2" height="2" fill="blue"/></svg>)");
    // In the half-size window this art is about 100 pixels wide and the later one about 50, so the
    // same sprite is kept at two sizes.
    platform::Node* gone = AddSprite("red", 0, 0, 200, 200);
    Frames(2);
    gone->SetActive(false);
    AddSprite("red", 0, 0, 100, 100);
    Frames(2);  // the larger art is no longer drawn, still kept
    const auto kept = mBackend->ArtBytes();
    ASSERT_TRUE(Shoot("first.png"));
    // The shot needs art at full design size, yet less is kept afterwards than before: its own art
    // and the unused larger one are gone, and what the window's last frame drew remains.
    EXPECT_LT(mBackend->ArtBytes(), kept);
    EXPECT_GT(mBackend->ArtBytes(), 0u);
    // The first shot let go of its art, so this one has to make it again.
    ASSERT_TRUE(Shoot("second.png"));
    EXPECT_TRUE(SameColor(At(0, 0), SDL_Color{255, 0, 0, 255}));
}

// The sanitizers bring their own allocator (GCC and clang name them differently).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CROPFIT_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(CROPFIT_OWN_ALLOCATOR)
TEST_F(SdlBackendTest, LargeBlocksGoBackToTheSystemWhenFreedEvenAfterALargerOne) {
    // Static and volatile, so the compiler cannot drop the allocations as unused.
    static void* volatile block;
    block = std::malloc(16 << 20);
    std::memset(block, 1, 16 << 20);
    std::free(block);  // left to itself, the heap would now keep blocks up to this size
    const size_t mapped = mallinfo2().hblkhd;
    block = std::malloc(4 << 20);
    // hblkhd counts the bytes in blocks that have a memory mapping of their own. Such a block
    // returns to the system as soon as it is freed, so the 4 MiB block has to be counted there.
    EXPECT_GE(mallinfo2().hblkhd, mapped + (4 << 20));
    std::free(block);
}
#endif

TEST_F(SdlBackendTest, F12InTheLoopSavesAScreenshot) {
    SDL_Event f12 = Key(SDLK_F12);
    // A queued key event carries the window it belongs to, so it is given this backend's window.
    f12.key.windowID = SDL_GetWindowID(mBackend->Window());
    SDL_PushEvent(&f12);
    auto folder = mDataDir / "caps";
    platform::MainLoop::Options options;
    // A few frames give the loop time to fetch the event and save the picture, and the single file
    // below shows that one press saves once.
    options.maxFrames = 3;
    options.screenshotFolder = folder.string();
    platform::FrameTimes times = platform::MainLoop::Run(platform::Engine::Get(), options);
    EXPECT_EQ(times.Count(), 3u);
    ASSERT_TRUE(std::filesystem::exists(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_TRUE(mLog.Contains("Screenshot saved"));
}

TEST_F(SdlBackendTest, AFrameThatChangesNothingIsNeitherDrawnNorShown) {
    auto& engine = platform::Engine::Get();
    WriteSvg(
        "red",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/></svg>)");
    platform::Node* sprite = AddSprite("red", 0, 0, 100, 100);
    // Advances one frame and tells whether it led to a new picture.
    auto shown = [&] {
        engine.Advance(1.f / 60);
        return engine.Present();
    };
    EXPECT_TRUE(shown());
    EXPECT_FALSE(shown());
    sprite->localPosition.x += 10;
    EXPECT_TRUE(shown());
    EXPECT_FALSE(shown());
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_EXPOSED));  // the picture was lost
    EXPECT_TRUE(shown());
    platform::Node* under = AddSprite("red", 0, 0, 20, 20);
    // Red on red leaves the pixels as they were, yet it counts as a change: what is drawn matters
    // here, not the resulting colours.
    EXPECT_TRUE(shown());
    platform::Node* cover = AddSprite("red", 0, 0, 300, 300);  // opaque, drawn after
    EXPECT_TRUE(shown());
    under->localPosition.y += 10;  // moves where nothing shows
    // The small sprite stays well inside the cover, which reaches 150 units each way, so the move
    // cannot be seen.
    EXPECT_FALSE(shown());
    cover->SetActive(false);
    EXPECT_TRUE(shown());
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_MINIMIZED));
    sprite->localPosition.x += 10;
    // A minimised window shows nothing, but the move must not be forgotten: the first frame after
    // restoring has to draw it.
    EXPECT_FALSE(shown());
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(shown());
}

TEST_F(SdlBackendTest, FramesFollowTheDisplayWhileInUseAndSlowDownInTheBackground) {
    auto& engine = platform::Engine::Get();
    const double display = mBackend->FramePeriod(true, true);  // this window does not wait for vsync
    // Periods are in seconds, so these bounds accept displays between 20 and 250 Hz.
    EXPECT_GT(display, 0.004);
    EXPECT_LT(display, 0.05);
    EXPECT_EQ(mBackend->FramePeriod(true, false), display);
    EXPECT_GE(mBackend->FramePeriod(false, true), 0.1);
    // A picture that stays the same slows the frames down; the next change brings them back.
    for (int i = 0; i < 40; ++i) {
        engine.Advance(1.f / 60);
        engine.Present();
    }
    EXPECT_GE(mBackend->FramePeriod(true, false), 0.05);
    AddSprite("", 0, 0, 50, 50);  // a plain rectangle
    engine.Advance(1.f / 60);
    EXPECT_TRUE(engine.Present());
    EXPECT_EQ(mBackend->FramePeriod(true, false), display);
    mBackend->Handle(engine, Window(SDL_WINDOWEVENT_MINIMIZED));
    // Minimising slows the frames to ten a second or fewer, even straight after a change.
    EXPECT_GE(mBackend->FramePeriod(true, false), 0.1);
}

TEST_F(SdlBackendTest, UnderAFrameBudgetTheLoopRunsSeveralFramesPerPicture) {
    auto& engine = platform::Engine::Get();
    platform::MainLoop::Options options;
    options.maxFrames = 2;
    int before = engine.GetClock().FrameCount();
    platform::MainLoop::Run(engine, options);
    // Without a budget each picture gets one game frame.
    EXPECT_EQ(engine.GetClock().FrameCount() - before, 2);
    engine.SetFrameBudget(0.03f);
    before = engine.GetClock().FrameCount();
    EXPECT_EQ(platform::MainLoop::Run(engine, options).Count(), 2u);
    // Count still gives the two pictures, while the clock has moved more than four frames, so on
    // average each picture covered more than two.
    EXPECT_GT(engine.GetClock().FrameCount() - before, 4);
}

TEST_F(SdlBackendTest, OpensOnlyWebAndMailLinks) {
    // Neither link is handed on: OpenUrl returns false, and the log names the refused address.
    EXPECT_FALSE(mBackend->OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(mBackend->OpenUrl("javascript:alert(1)"));
    EXPECT_TRUE(mLog.Contains("URL refused: file:///etc/passwd"));
}

// Needs no fixture, because the size is worked out from the desktop height alone.
TEST(SdlBackendSizeTest, DefaultWindowIsHalfTheDesktopHeightWide) {
    int w = 0, h = 0;
    SdlBackend::DefaultWindowSize(1080, w, h);
    EXPECT_EQ(w, 540);
    // The height follows the design's shape: 540 x 1364 / 768 = 959.06, kept as 959.
    EXPECT_EQ(h, 959);
    SdlBackend::DefaultWindowSize(2160, w, h);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1918);
}
