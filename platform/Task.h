#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Component;

// A resumable task: a C++20 coroutine stepped by the engine once per frame.
//   Task CoWork() { co_await NextFrame(); co_await WaitSeconds(0.2f); co_await CoOther(); }
// A task starts running when it is started (or awaited) and runs until its first wait.
// An exception inside a task ends it; awaited, it propagates to the awaiting task,
// started on a runner, it is logged as an error and the frame goes on.
class Task {
public:
    struct promise_type {
        std::function<bool()> ready;                // the current wait; empty = no wait
        std::coroutine_handle<promise_type> child;  // the subtask being awaited
        std::coroutine_handle<> continuation;       // who awaits this one
        std::exception_ptr error;
        bool done = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                h.promise().done = true;
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : mHandle(h) {}
    Task(Task&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    bool Done() const { return !mHandle || mHandle.promise().done; }
    std::exception_ptr Error() const { return mHandle ? mHandle.promise().error : nullptr; }

    // Runs the task until its next wait if that wait is over (or it has not started). One step.
    void Step();

    // co_await task: runs the subtask now; the awaiting task resumes when it completes.
    struct Awaiter {
        Handle handle;
        Handle parent{};
        bool await_ready() { return !handle; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> p) {
            parent = p;
            p.promise().child = handle;
            handle.promise().continuation = p;
            return handle;  // start the child at once
        }
        void await_resume() {
            if (!handle) return;
            if (parent) parent.promise().child = {};
            auto err = handle.promise().error;
            if (err) std::rethrow_exception(err);
        }
    };
    Awaiter operator co_await() && { return Awaiter{mHandle}; }
    Awaiter operator co_await() & { return Awaiter{mHandle}; }

private:
    void Reset() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }
    Handle mHandle;
};

// Waits. Each is resumed by the engine's task step, never earlier than the next frame.
// Beware: GCC 12 destroys temporaries of a co_await expression twice, so a lambda written
// inside `co_await WaitUntil(...)` must not own anything (capture raw pointers or values
// without destructors; build owning predicates in a named local first).
struct WaitAwaiter {
    std::function<bool()> ready;
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) { h.promise().ready = std::move(ready); }
    void await_resume() const {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitFrames(int frames);
WaitAwaiter WaitSeconds(float seconds);  // game time
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// A started task, as the runner holds it.
class TaskState {
public:
    TaskState(Task task, const Component* owner) : mTask(std::move(task)), mOwner(owner) {}
    Task& Get() { return mTask; }
    const Component* Owner() const { return mOwner; }
    void Stop() { mStopped = true; }
    bool Finished() const { return mStopped || mTask.Done(); }

private:
    Task mTask;
    const Component* mOwner;
    bool mStopped = false;
};

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : mState(std::move(s)) {}
    bool Running() const { return mState && !mState->Finished(); }
    bool Done() const { return !Running(); }
    void Stop() {
        if (mState) mState->Stop();
    }
    // co_await handle: wait until the started task has finished.
    WaitAwaiter Completed() const;
    bool operator==(const TaskHandle& o) const { return mState == o.mState; }

private:
    std::shared_ptr<TaskState> mState;
};

}  // namespace platform
