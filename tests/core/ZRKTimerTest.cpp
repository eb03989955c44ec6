/*
 * Drives the timers by moving the engine clock and then running one activation, to fix exactly
 * when callbacks fire. A callback that returns true ends its timer, and false arms it again for
 * the same delay. Which timers are due is settled before the callbacks of a tick run, and that
 * decides what deleting, registering or throwing inside a callback can still change.
 */
#include <stdexcept>

#include "core/ZRKTimer.h"
#include "platform/Engine.h"
#include "tests/support/engine/EngineFixture.h"

class ZRKTimerTest : public EngineFixture {
protected:
    // Quarter-second frames keep game time exact.
    void Tick(float dt = 0.25f) {
        // The clock moves first, so a timer due exactly at the new time fires in this tick.
        platform::Engine::Get().GetClock().Advance(dt);
        ZRKTimer::Inst().OnActivate();
    }
    static ZRKTimer& Timer() { return ZRKTimer::Inst(); }
};

TEST_F(ZRKTimerTest, FiresOnceOnTheFirstTickAtOrAfterItsDueTime) {
    std::vector<std::string> fired;
    Timer().Register(0.f, [&](const platform::Args&) {
        fired.push_back("zero");
        return true;
    });
    Timer().Register(1.f,
                     [&](const platform::Args& a) {
                         fired.push_back(platform::ArgAs<std::string>(a, 0));
                         return true;
                     },
                     {std::string("one")});
    Tick();
    EXPECT_EQ(fired, std::vector<std::string>{"zero"});
    Tick();
    Tick();
    // Only 0.75 s have passed, still short of the 1 s delay.
    EXPECT_EQ(fired.size(), 1u);
    Tick();  // t = 1.0
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "one"}));
    // Two more seconds show that returning true ended both timers.
    for (int i = 0; i < 8; ++i) Tick();
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(ZRKTimerTest, RepeatingTimerDoesNotCatchUpAfterALongFrame) {
    int fired = 0;
    Timer().Register(1.f, [&](const platform::Args&) {
        ++fired;
        return false;
    });
    for (int i = 0; i < 12; ++i) Tick();  // 3 s
    EXPECT_EQ(fired, 3);
    Tick(5.f);  // one long frame: fires once, re-armed from now
    EXPECT_EQ(fired, 4);
    // The long frame moved the time from 3 s to 8 s, so the next firing is due at 9 s. Three ticks
    // reach 8.75 s and the fourth fires.
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(fired, 4);
    Tick();
    EXPECT_EQ(fired, 5);
}

TEST_F(ZRKTimerTest, DeleteAndIds) {
    int a = 0, b = 0;
    int first = Timer().Register(0.f, [&](const platform::Args&) {
        ++a;
        return true;
    });
    Tick();
    Timer().Delete(first);  // already fired and finished: ignored
    Timer().Delete(999);
    int second = Timer().Register(0.5f, [&](const platform::Args&) {
        ++b;
        return false;
    });
    // Ids go up by one and are not reused, and deleting a finished or unknown id does not disturb
    // the count.
    EXPECT_EQ(second, first + 1);
    Timer().Delete(second);  // before it is due: never fires
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Timer().Register(0.f, [](const platform::Args&) { return true; }), second + 1);
}

TEST_F(ZRKTimerTest, CallbacksThatRegisterOrDeleteTimers) {
    std::vector<std::string> fired;
    int victim = 0;
    // victim is captured by reference because its id is known only after the second Register; the
    // callback runs later, in Tick, and sees the real id.
    Timer().Register(0.f, [&](const platform::Args&) {
        fired.push_back("first");
        Timer().Delete(victim);  // already expired this tick: still fires now
        // A timer registered inside a callback waits for the next tick, even with a delay of zero.
        Timer().Register(0.f, [&](const platform::Args&) {
            fired.push_back("child");
            return true;
        });
        return true;
    });
    victim = Timer().Register(0.f, [&](const platform::Args&) {
        fired.push_back("victim");
        // It asks to repeat, but the delete made earlier in the tick holds, so it does not fire
        // again.
        return false;
    });
    Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "victim"}));
    Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "victim", "child"}));
    Tick();
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(ZRKTimerTest, AThrowingCallbackEndsTheTickWithoutDoubleFiringLater) {
    int throws = 0, other = 0;
    Timer().Register(0.f, [&](const platform::Args&) -> bool {
        if (++throws == 1) throw std::runtime_error("timer failed");
        return true;
    });
    Timer().Register(0.f, [&](const platform::Args&) {
        ++other;
        return true;
    });
    // The exception leaves the tick before the second timer runs. Neither has finished, so both
    // fire in the next tick.
    EXPECT_THROW(Tick(), std::runtime_error);
    EXPECT_EQ(other, 0);
    Tick();
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(other, 1);
    Tick();
    // Two calls of the first and one of the second make 3, so the last tick fired nothing.
    EXPECT_EQ(throws + other, 3);
}
