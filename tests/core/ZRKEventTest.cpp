/*
 * Fixes how event slots keep and call their handlers: in the order they were added, duplicates
 * included, with removal matched on target and method together. Raising a slot means calling it
 * like a function. Handlers may change slots while a raise is running, and an exception from one
 * ends the raise. The static accessors return references to shared slots, so assigning through one
 * replaces the list for later callers.
 */
#include <stdexcept>

#include "core/ZRKEvent.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

struct Listener {
    std::vector<std::string> calls;
    void OnPieceMove(int pieceId) { calls.push_back("move " + std::to_string(pieceId)); }
    void OnOtherMove(int pieceId) { calls.push_back("other " + std::to_string(pieceId)); }
    void OnDiamondChange(int preNum, int curNum) {
        calls.push_back(std::to_string(preNum) + "->" + std::to_string(curNum));
    }
};

// A free function has no target object to record into, so the count is global and the test zeroes
// it before raising.
int gFreeCalls = 0;
void FreeHint() { ++gFreeCalls; }

}  // namespace

class ZRKEventTest : public EngineFixture {};

TEST_F(ZRKEventTest, HandlersRunInOrderAndRemoveByTargetAndMethod) {
    Listener a, b;
    auto& move = ZRKEvent::PieceMove();
    move.Add(&a, &Listener::OnPieceMove);
    move.Add(&b, &Listener::OnPieceMove);
    move.Add(&a, &Listener::OnOtherMove);
    move.Add(&a, &Listener::OnPieceMove);  // twice: runs twice
    move(7);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"move 7", "other 7", "move 7"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"move 7"}));

    // The later copy is the one that goes: "move 8" still comes before "other 8" below, so the
    // first entry kept its place.
    move.Remove(&a, &Listener::OnPieceMove);  // once: one copy stays
    move.Remove(&b, &Listener::OnOtherMove);  // never added: harmless
    a.calls.clear();
    b.calls.clear();
    move(8);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"move 8", "other 8"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"move 8"}));

    move.Remove(&a, &Listener::OnPieceMove);
    move.Remove(&a, &Listener::OnOtherMove);
    move.Remove(&b, &Listener::OnPieceMove);
    EXPECT_FALSE(ZRKEvent::PieceMove().HasListeners());
    move(9);  // no listeners: nothing happens
}

TEST_F(ZRKEventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener late;
    int raises = 0;
    auto& hint = ZRKEvent::UseHint();
    // The address of raises is only a key for the lambda, which lets the handler remove itself
    // while it runs.
    hint.Add(&raises, [&] {
        ++raises;
        ZRKEvent::UseHint().Remove(&raises);
        ZRKEvent::PieceMove().Add(&late, &Listener::OnPieceMove);
        ZRKEvent::UseHint().Add(&late, [&] { late.calls.push_back("hint"); });
    });
    hint.Add(FreeHint);
    gFreeCalls = 0;
    hint();
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(gFreeCalls, 1);  // still called though the list changed before it
    // late joined this slot during the raise, but the raise works through the list as it stood at
    // the start.
    EXPECT_TRUE(late.calls.empty());
    hint();
    // The handler removed itself in the first raise, so the count stays at 1 and late is not added
    // a second time.
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(late.calls, std::vector<std::string>{"hint"});
    hint.Remove(FreeHint);
    hint.Remove(&late);
    EXPECT_FALSE(hint.HasListeners());
}

TEST_F(ZRKEventTest, AHandlerThatThrowsStopsTheRaise) {
    Listener after;
    auto& change = ZRKEvent::DiamondChangeEvent();
    // The throwing handler is added first, so the recording one behind it must not be reached.
    change.Add(&after, [](int, int) { throw std::runtime_error("boom"); });
    change.Add(&after, &Listener::OnDiamondChange);
    EXPECT_THROW(change(10, 20), std::runtime_error);
    EXPECT_TRUE(after.calls.empty());
}

TEST_F(ZRKEventTest, SettingASlotReplacesItsListAndResetEmptiesIt) {
    Listener a;
    ZRKEvent::PieceMove().Add(&a, &Listener::OnPieceMove);
    ZRKEvent::OnPieceMove replacement;
    replacement.Add(&a, &Listener::OnOtherMove);
    ZRKEvent::PieceMove() = replacement;
    ZRKEvent::PieceMove()(1);
    EXPECT_EQ(a.calls, std::vector<std::string>{"other 1"});

    platform::SingletonRegistry::ResetAll();
    EXPECT_FALSE(ZRKEvent::PieceMove().HasListeners());
}

TEST_F(ZRKEventTest, InheritedHandlersSubscribeThroughTheDerivedObject) {
    struct Screen : Listener {};
    Screen screen;
    // OnPieceMove is declared in Listener, so this pointer has the type and value of
    // &Listener::OnPieceMove, and the removal below can match it.
    ZRKEvent::PieceMove().Add(&screen, &Screen::OnPieceMove);
    ZRKEvent::PieceMove()(3);
    ZRKEvent::PieceMove().Remove(&screen, &Listener::OnPieceMove);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"move 3"});
    EXPECT_FALSE(ZRKEvent::PieceMove().HasListeners());
}
