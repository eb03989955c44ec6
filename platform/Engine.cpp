/*
 * Runs the game frame by frame and owns the scene, back-end, input and tasks it works on. Advance
 * moves the clock first so that the rest of the frame sees the new time, then delivers messages,
 * input, frame callbacks, tasks and behaviours, and destroys queued nodes last, when none of those
 * walks is under way. Callbacks into game code mostly go through Guard, so one that throws is
 * logged and the frame continues. The lists may be changed by the very code being called, hence
 * the index loops, copies and adjusted positions.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform {

Engine::Engine()
    : mScene(std::make_unique<Node>("Scene")),
      mBackend(std::make_unique<HeadlessBackend>()),
      mInput(std::make_unique<InputSystem>()),
      mResources(std::make_unique<Resources>()) {}

// Member order alone would destroy the back-end, input and resources before the scene. Resetting
// the scene here lets its nodes and components go while those still exist.
Engine::~Engine() {
    mTasks.clear();
    mScene.reset();
}

void Engine::SetBackend(std::unique_ptr<Backend> backend) { mBackend = std::move(backend); }

void Engine::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Error, std::string(what) + ": unknown error");
    }
}

void Engine::Step(float dt) {
    Advance(dt);
    Present();
}

void Engine::Advance(float dt) {
    mClock.Advance(dt);
    DeliverMessages();
    Guard("input", [&] { mInput->Dispatch(mScene.get()); });
    // The size is read afresh on each turn, so a callback added by another one runs in this same
    // frame.
    for (size_t i = 0; i < mFrameCallbacks.size(); ++i) {
        auto cb = mFrameCallbacks[i].second;  // a callback may remove itself
        Guard("frame callback", cb);
    }
    StepTasks();
    StepBehaviours(mClock.DeltaTime());
    FlushDestroyed();
}

bool Engine::Present() { return mBackend->Present(mScene.get()); }

int Engine::AddFrameCallback(std::function<void()> callback) {
    mFrameCallbacks.emplace_back(mNextCallbackId, std::move(callback));
    return mNextCallbackId++;
}

void Engine::RemoveFrameCallback(int id) {
    std::erase_if(mFrameCallbacks, [id](auto& p) { return p.first == id; });
}

namespace {
void ReportTaskError(TaskState& state) {
    if (auto err = state.Get().Error()) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("task failed: ") + e.what());
        } catch (...) {
            Log::Write(LogLevel::Error, "task failed");
        }
    }
}
}  // namespace

TaskHandle Engine::StartTask(Task task, const Component* owner) {
    auto state = std::make_shared<TaskState>(std::move(task), owner);
    // Listed before its first step, so a StopTasksOf called from within that step can already find
    // it. A task that finishes at once stays listed until the next StepTasks.
    mTasks.push_back(state);
    state->Get().Step();
    if (state->Get().Done()) ReportTaskError(*state);
    return TaskHandle(state);
}

// Stops tasks without erasing them, so a task may call this during StepTasks without shifting the
// entries being walked. A null owner matches the tasks started without one.
void Engine::StopTasksOf(const Component* owner) {
    for (auto& t : mTasks)
        if (t->Owner() == owner) t->Stop();
}

size_t Engine::RunningTaskCount() const {
    return std::count_if(mTasks.begin(), mTasks.end(), [](auto& t) { return !t->Finished(); });
}

void Engine::StepTasks() {
    // Tasks started during this walk lie past count and wait for the next frame; StartTask has
    // already given them their first step.
    size_t count = mTasks.size();
    for (size_t i = 0; i < count && i < mTasks.size(); ++i) {
        // The copied pointer keeps the state alive if the step starts another task and mTasks
        // reallocates.
        auto state = mTasks[i];
        if (state->Finished()) continue;
        state->Get().Step();
        if (state->Get().Done()) ReportTaskError(*state);
    }
    std::erase_if(mTasks, [](auto& t) { return t->Finished(); });
}

// Binary search by mOrder, which needs mActive sorted by it. It returns where b is or where it
// belongs, so callers must compare the entry before taking it for b.
std::vector<Behaviour*>::iterator Engine::ActivePosition(const Behaviour* b) {
    return std::lower_bound(mActive.begin(), mActive.end(), b->mOrder,
                            [](const Behaviour* a, uint64_t order) { return a->mOrder < order; });
}

void Engine::RegisterBehaviour(Behaviour* b) { b->mOrder = sNextBehaviour++; }

void Engine::UnregisterBehaviour(Behaviour* b) {
    if (!b->mListed) return;
    b->mListed = false;
    // Blanked instead of erased, because StepBehaviours may be walking mCatchUp by index.
    std::replace(mCatchUp.begin(), mCatchUp.end(), b, static_cast<Behaviour*>(nullptr));
    auto it = ActivePosition(b);
    if (it == mActive.end() || *it != b) return;  // listed by an engine before this one
    size_t at = static_cast<size_t>(it - mActive.begin());
    mActive.erase(it);
    // Keeps the walk on the same next behaviour. With A, B, C listed and B updating, mStepNext is
    // 2; removing A moves C to index 1, and mStepNext follows.
    if (at < mStepNext) --mStepNext;
}

void Engine::RefreshBehaviour(Behaviour* b) {
    const Node* node = b->GetNode();
    if (!b->Enabled() || !node || !node->UpdatesInHierarchy()) {
        // Out only because its node is dormant: waking it is no activation.
        b->mSlept = b->Enabled() && node && node->ActiveInHierarchy();
        return UnregisterBehaviour(b);
    }
    if (b->mListed) return;
    auto it = ActivePosition(b);
    size_t at = static_cast<size_t>(it - mActive.begin());
    mActive.insert(it, b);
    b->mListed = true;
    // Inserting behind the walk shifts the next behaviour up by one. Outside a walk mStepNext is
    // 0, so this branch is not taken and nothing is put in mCatchUp.
    if (at < mStepNext) {
        ++mStepNext;
        // Waking (its page scrolled into view) must not cost it this frame; activation may.
        if (b->mSlept && b->mStepped != sFrame) mCatchUp.push_back(b);
    }
    b->mSlept = false;
}

void Engine::ForgetComponent(const Component* c) { StopTasksOf(c); }

void Engine::StepBehaviours(float dt) {
    // Behaviours created during the walk wait for the next frame; those (de)activated during it
    // join or leave at once.
    const uint64_t limit = sNextBehaviour;
    ++sFrame;
    for (mStepNext = 0; mStepNext < mActive.size();) {
        Behaviour* b = mActive[mStepNext++];
        // The list is sorted by mOrder, so everything after the first new behaviour is new too.
        if (b->mOrder >= limit) break;
        UpdateBehaviour(b, dt);
    }
    // Those woken behind the walk; updating them may wake more.
    for (size_t i = 0; i < mCatchUp.size(); ++i)
        if (Behaviour* b = mCatchUp[i]; b && b->mOrder < limit && b->mStepped != sFrame) UpdateBehaviour(b, dt);
    mCatchUp.clear();
    mStepNext = 0;
}

void Engine::UpdateBehaviour(Behaviour* b, float dt) {
    // Stamped before the call, so a behaviour that sleeps and wakes inside its own Update is not
    // run a second time by the catch-up loop.
    b->mStepped = sFrame;
    float step = b->mUnscaled ? mClock.UnscaledDeltaTime() : dt;
    Guard("update", [&] { b->Update(step); });
}

void Engine::QueueMessage(std::string nodeName, std::string method, std::string text) {
    mMessages.push_back({std::move(nodeName), std::move(method), std::move(text)});
}

void Engine::DeliverMessages() {
    // Each message is taken off the queue before delivery, so a receiver may queue another; that
    // one is delivered in this same loop.
    while (!mMessages.empty()) {
        Message m = std::move(mMessages.front());
        mMessages.pop_front();
        Node* target = mScene->FindDeep(m.node);
        if (!target) {
            Log::Write(LogLevel::Warning, "message " + m.method + " for missing node " + m.node);
            continue;
        }
        for (auto& c : target->Components())
            if (auto* r = dynamic_cast<MessageReceiver*>(c.get()))
                Guard("message", [&] { r->OnMessage(m.method, m.text); });
    }
}

void Engine::SetFocus(bool focus) {
    mFocus = focus;
    // Walks a copy, since a handler may add or remove handlers.
    for (auto& f : std::vector(onFocus)) Guard("focus", [&] { f(focus); });
}

void Engine::SetPaused(bool paused) {
    mClock.SetSuspended(paused);
    for (auto& f : std::vector(onPause)) Guard("pause", [&] { f(paused); });
}

void Engine::RequestQuit() { mQuitRequested = true; }

void Engine::NotifyQuit() {
    if (mQuitNotified) return;
    mQuitNotified = true;
    for (auto& f : std::vector(onQuit)) Guard("quit", f);
}

int Engine::RandomInt(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so max - 1 makes max exclusive: RandomInt(0, 3) gives
    // 0, 1 or 2. An empty range has already returned min.
    return std::uniform_int_distribution<int>(min, max - 1)(mRandom);
}

float Engine::RandomFloat(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(mRandom);
}

void Engine::QueueDestroy(Node* node) { mDestroyQueue.push_back(node); }

void Engine::FlushDestroyed() {
    while (!mDestroyQueue.empty()) {
        // Taking the batch out leaves mDestroyQueue free for nodes queued by the destruction
        // itself, which the outer loop handles before the frame ends.
        auto queue = std::move(mDestroyQueue);
        mDestroyQueue.clear();
        // A node queued together with an ancestor goes with the ancestor.
        for (Node* n : queue) {
            bool underQueued =
                std::any_of(queue.begin(), queue.end(), [&](Node* o) { return o != n && o->IsAncestorOf(n); });
            if (!underQueued && n->Parent()) n->Parent()->DestroyChildNow(n);
        }
    }
}

}  // namespace platform
