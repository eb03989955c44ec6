#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/draw/SoftwareCanvas.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {

// One frame of the level selection (three pages of tiles in the clipped pager, over the main
// view it hides) drawn by the software canvas at the design size. Arg 0: a still screen;
// arg 1: the pager moving every frame, as while paging.
void BM_DrawLevelSelection(benchmark::State& state) {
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

}  // namespace

BENCHMARK(BM_DrawLevelSelection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
