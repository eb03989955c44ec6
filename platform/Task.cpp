/*
 * Advances coroutine tasks and builds the waits they suspend on. A wait is a predicate stored in
 * the innermost awaited task, and Step polls it and resumes that task once it holds.
 */
#include "platform/Task.h"

#include "platform/Engine.h"

namespace platform {

void Task::Step() {
    if (Done()) return;
    // Find the innermost task being awaited; only it waits on something.
    Handle h = mHandle;
    while (h.promise().child && !h.promise().child.promise().done) h = h.promise().child;
    auto& p = h.promise();
    if (p.ready && !p.ready()) return;
    // Cleared before resuming, because the coroutine may set its next wait or child during resume,
    // and clearing afterwards would wipe it.
    p.ready = nullptr;
    p.child = {};
    h.resume();
}

WaitAwaiter NextFrame() {
    int frame = Engine::Get().GetClock().FrameCount();
    return {[frame] { return Engine::Get().GetClock().FrameCount() > frame; }};
}

WaitAwaiter WaitFrames(int frames) {
    int target = Engine::Get().GetClock().FrameCount() + frames;
    return {[target] { return Engine::Get().GetClock().FrameCount() >= target; }};
}

WaitAwaiter WaitSeconds(float seconds) {
    const Clock& clock = Engine::Get().GetClock();
    float until = clock.Time() + seconds;
    int frame = clock.FrameCount();
    return {[until, frame] {
        const Clock& c = Engine::Get().GetClock();
        // The frame test makes even a zero wait last until a later frame; the small tolerance
        // absorbs float rounding.
        return c.FrameCount() > frame && c.Time() >= until - 1e-5f;
    }};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

WaitAwaiter TaskHandle::Completed() const {
    // The predicate shares ownership of the state, so it outlives the handle; an empty handle
    // counts as finished.
    auto state = mState;
    return {[state] { return !state || state->Finished(); }};
}

}  // namespace platform
