#include <benchmark/benchmark.h>

#include "bench/BenchInstall.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/CenterOnChild.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TemplateCopy.h"
#include "ui/ZRKGridHelper.h"

// One frame of paging through the level selection's pager: N real level tiles (arg), twenty a
// page, swiped page to page by pointer drags, with the flick, the centring spring, and the draw
// list a renderer builds from the scene. Each iteration is one frame of a repeating swipe
// (8 frames of drag, 80 settling) over the first three pages.
static void BM_PagingScrollFrame(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    BenchInstall install;
    install.UseShippedGame();
    auto& engine = platform::Engine::Get();

    platform::Node* view = engine.Scene()->AddChild("ScrollView");
    auto* panel = view->AddComponent<platform::Panel>();
    panel->clipWidth = 720;
    panel->clipHeight = 830;
    view->AddComponent<platform::ScrollView>()->movement = platform::ScrollView::Movement::Horizontal;
    view->AddComponent<platform::Collider>()->width = 720;
    view->GetComponent<platform::Collider>()->height = 830;
    platform::Node* grid = view->AddChild("Grid");
    grid->AddComponent<platform::CenterOnChild>();
    ZRKGridHelper helper;
    int settled = 0;
    helper.Init(grid, platform::TemplateCopy::LoadChild("UI/SelectLevel", "ItemTemplate"), nullptr,
                [&](int) { ++settled; }, {-270, 320}, 5, 4, {180, 160});
    helper.AddElement(static_cast<int>(state.range(0)));
    helper.CenterOn(0, true);

    auto& input = engine.Input();
    platform::DrawList list;
    int frame = 0;
    float dir = -1;
    for (auto _ : state) {
        int phase = frame % 90;
        if (phase == 0) input.Queue({platform::PointerEvent::Type::Press, {0, 0}});
        if (phase >= 1 && phase <= 8) input.Queue({platform::PointerEvent::Type::Move, {dir * 40.f * phase, 0}});
        if (phase == 9) input.Queue({platform::PointerEvent::Type::Release, {dir * 320.f, 0}});
        engine.Step(1.f / 60);
        list.Build(engine.Scene());
        if (phase == 89 && (helper.GetCurrentPage() == 0 || helper.GetCurrentPage() == 2)) dir = -dir;
        ++frame;
    }
    state.counters["swipes_settled"] = settled;
    state.counters["drawn"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_PagingScrollFrame)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);
