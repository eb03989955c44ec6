#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "bench/BenchInstall.h"
#include "bench/LevelInstall.h"
#include "bench/PieceDrag.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/Node.h"
#include "platform/WindowModule.h"
#include "platform/draw/SoftwareCanvas.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {

// One frame of the level selection (three pages of tiles in the clipped pager, over the main
// view it hides) drawn by the software canvas (the screenshot renderer) at the design size.
// Arg 0: a still screen; arg 1: the pager moving every frame, as while paging.
void BM_SoftwareCanvasLevelSelection(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    BenchInstall install;
    install.UseShippedGame();
    install.StartGame(1200);
    auto& engine = platform::Engine::Get();
    auto& ui = ZRKUIManager::Inst();
    ui.OpenUI("SelectLevel", {2});
    for (int i = 0; i < 1200 && !ui.IsOpen("SelectLevel"); ++i) engine.Step(1.f / 60);
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);  // opening animations settle
    ZRKUI* screen = ui.GetUI("SelectLevel");
    platform::Node* grid = screen ? screen->GetNode()->Find("ScrollView/Grid") : nullptr;
    if (!grid) {
        state.SkipWithError("level selection did not open");
        return;
    }

    platform::SoftwareCanvas canvas;
    const bool paging = state.range(0) == 1;
    const float home = grid->localPosition.x;
    canvas.Draw(engine.Scene(), engine.DataPath());  // art rasterised once, outside the timing
    int frame = 0;
    for (auto _ : state) {
        if (paging) grid->localPosition.x = home - static_cast<float>(frame % 120) * 6.f;
        canvas.Draw(engine.Scene(), engine.DataPath());
        ++frame;
    }
    grid->localPosition.x = home;
    const platform::QuadList* last = canvas.LastFrame();
    state.counters["draws"] = last ? static_cast<double>(last->Draws()) : 0;
    state.counters["screens_filled"] =
        last ? static_cast<double>(last->Pixels()) / (platform::DESIGN_WIDTH * platform::DESIGN_HEIGHT) : 0;
}

BENCHMARK(BM_SoftwareCanvasLevelSelection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the level screen while the largest piece is dragged, drawn by the software canvas
// (arg 0); and its floor (arg 1): SDL's software blit, blending, of the same pixel area as
// that frame's draws.
void BM_SoftwareCanvasDragFrame(benchmark::State& state) {
    LevelInstall install;
    auto& engine = platform::Engine::Get();
    platform::SoftwareCanvas canvas;
    PieceDrag drag(install);
    canvas.Draw(engine.Scene(), engine.DataPath());  // art rasterised once, outside the timing
    const long long pixels = canvas.LastFrame()->Pixels();
    if (state.range(0) == 0) {
        for (auto _ : state) {
            state.PauseTiming();
            drag.Move();
            engine.Step(1.f / 60);
            state.ResumeTiming();
            canvas.Draw(engine.Scene(), engine.DataPath());
        }
        drag.Report(state);
    } else {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(platform::DESIGN_WIDTH),
                                           static_cast<int>(platform::DESIGN_HEIGHT), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 200, 120, 40, 180));
        SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
        const long long screen = static_cast<long long>(target->w) * target->h;
        for (auto _ : state) {
            for (long long left = pixels; left > 0; left -= screen) {
                SDL_Rect area{0, 0, target->w, static_cast<int>(std::min(left, screen) / target->w)};
                SDL_BlitSurface(art, &area, target, &area);
            }
        }
        SDL_FreeSurface(art);
        SDL_FreeSurface(target);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_SoftwareCanvasDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole frame in a window (the offscreen video driver, drawn in software): arg 0 on the level
// screen while the largest piece is dragged; arg 1 on the level selection with its looping
// animations stopped, so that nothing moves (every screen of the game has one running).
void BM_WindowFrame(benchmark::State& state) {
    LevelInstall install;
    auto& engine = platform::Engine::Get();
    auto window = platform::WindowModule::CreateWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    engine.SetBackend(std::move(window));
    const bool idle = state.range(0) == 1;
    std::optional<PieceDrag> drag;
    if (idle) {
        ZRKUIManager::Inst().OpenUI("SelectLevel", {2});
        for (int i = 0; i < 1200 && !ZRKUIManager::Inst().IsOpen("SelectLevel"); ++i) engine.Step(1.f / 60);
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60);
    if (idle)
        for (auto* b : engine.Scene()->GetComponentsInChildren<platform::Behaviour>()) b->SetEnabled(false);
    else
        drag.emplace(install);
    int64_t shown = 0;
    for (auto _ : state) {
        if (drag) drag->Move();
        engine.Advance(1.f / 60);
        shown += engine.Present() ? 1 : 0;
    }
    state.counters["shown"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
    if (drag) drag->Report(state);
    if (!idle) return;
    // The share of a core the idle window takes in its own main loop, pacing included.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    platform::MainLoop::Options loop;
    loop.maxFrames = 20;
    platform::MainLoop::Run(engine, loop);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    const double cpu =
        seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
    state.counters["cpu_percent"] = 100 * cpu / wall;
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
