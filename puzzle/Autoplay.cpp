#include "puzzle/Autoplay.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "puzzle/ZRKDragDropItem.h"
#include "puzzle/ZRKUILevel.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::PointerEvent;

void Send(PointerEvent::Type type, platform::Vec2 pos) {
    platform::Engine::Get().Input().Queue(PointerEvent{type, pos, 0, 0});
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// The quest banner covers only the top edge; the board stays free under it.
constexpr const char* QUEST_BANNER = "QuestCompleteTips";

bool LevelOnTop(const ZRKUILevel* level) {
    auto open = ZRKUIManager::Inst().OpenScreens();
    std::erase_if(open, [](const ZRKUI* ui) { return ui->mUIName == QUEST_BANNER; });
    return !open.empty() && open.back() == level;
}

ZRKUILevel* OpenLevelScreen() {
    auto& ui = ZRKUIManager::Inst();
    return ui.IsOpen("Level") ? dynamic_cast<ZRKUILevel*>(ui.GetUI("Level")) : nullptr;
}

}  // namespace

platform::Task Autoplay::CoAutoplay(float secondsPerPiece) {
    secondsPerPiece = std::max(secondsPerPiece, 0.3f);
    auto& engine = platform::Engine::Get();
    ZRKUILevel* level = OpenLevelScreen();
    if (!level) {
        ZRKTools::LogWarning("autoplay: no level screen is open");
        co_return;
    }
    const ZRKUILevel::View view = level->GetView();
    // The tray slides in first.
    float until = engine.GetClock().Time() + 2.f;
    co_await platform::WaitUntil(
        [&] { return view.pieceLayout->localPosition == view.layoutOrgPos || engine.GetClock().Time() > until; });
    if (view.isNeedReset) {
        ZRKTools::Log("autoplay: level {0} is shown solved; nothing to play", view.levelId);
        co_return;
    }
    const float moveTime = secondsPerPiece * 0.6f;
    for (const ZRKPieceInfo& piece : std::vector<ZRKPieceInfo>(view.normalPieces)) {
        if (OpenLevelScreen() != level || level->IsFinish()) break;
        ZRKDragDropItem* drag = level->GetDragItem(piece.Id);
        if (!drag || drag->mIsAttach2Map || !drag->Enabled()) continue;
        co_await platform::WaitUntil([&] { return engine.Input().Enabled() && !engine.Input().IsDown(); });
        // A board over the level (an explanation, the shop) takes the touches; give it a moment.
        until = engine.GetClock().Time() + 3.f;
        co_await platform::WaitUntil([&] { return LevelOnTop(level) || engine.GetClock().Time() > until; });
        // Giving up quietly would let a script run on as if the level had been played.
        if (!LevelOnTop(level))
            throw std::runtime_error(ZRKTools::Format("autoplay: {0} is open over the level",
                                                      ZRKUIManager::Inst().OpenScreens().back()->mUIName));
        platform::Node* move = drag->GetNode();
        // Press on a hexagon of the piece: its origin may lie outside an odd shape.
        platform::Vec2 start = move->ChildCount() ? move->Child(0)->WorldPosition().XY() : move->WorldPosition().XY();
        Send(PointerEvent::Type::Press, start);
        co_await platform::NextFrame();
        // Where the pointer must go so that the piece lands on its hint position.
        platform::Vec2 grip = move->WorldPosition().XY() - start;
        platform::Vec2 target = view.mapRoot->LocalToWorld(piece.HintPos.XY()) - grip;
        float t0 = engine.GetClock().Time();
        for (float t = 0; t < 1; t = (engine.GetClock().Time() - t0) / moveTime) {
            float k = Smooth(std::clamp(t, 0.f, 1.f));
            Send(PointerEvent::Type::Move, start + (target - start) * k);
            co_await platform::NextFrame();
        }
        Send(PointerEvent::Type::Move, target);
        co_await platform::NextFrame();
        Send(PointerEvent::Type::Release, target);
        co_await platform::WaitSeconds(secondsPerPiece - moveTime);
        drag = level->GetDragItem(piece.Id);
        if (drag && !drag->mIsAttach2Map) ZRKTools::LogWarning("autoplay: piece {0} did not fit", piece.Id);
    }
}
