#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Singleton.h"
#include "platform/Task.h"

namespace platform {

class Node;
class Behaviour;
class Resources;

constexpr float DESIGN_WIDTH = 768.f;
constexpr float DESIGN_HEIGHT = 1364.f;

// The engine: one scene, one clock, the frame step, tasks, input and app notifications.
class Engine : public Singleton<Engine> {
public:
    static Engine& Get() { return Inst(); }
    ~Engine();

    Clock& GetClock() { return mClock; }
    Node* Scene() { return mScene.get(); }
    InputSystem& Input() { return *mInput; }
    Resources& GetResources() { return *mResources; }

    // Back-end; the headless one until the app installs another.
    void SetBackend(std::unique_ptr<Backend> backend);
    Backend& GetBackend() { return *mBackend; }
    Audio& GetAudio() { return mBackend->GetAudio(); }
    Vec2 ScreenSize() const { return mBackend->ScreenSize(); }

    // Folders: writable per-user data, read-only settings, art/templates/audio.
    void SetPersistentDataPath(std::string path) { mPersistentPath = std::move(path); }
    void SetSettingsPath(std::string path) { mSettingsPath = std::move(path); }
    void SetDataPath(std::string path) { mDataPath = std::move(path); }
    const std::string& PersistentDataPath() const { return mPersistentPath; }
    const std::string& SettingsPath() const { return mSettingsPath; }
    const std::string& DataPath() const { return mDataPath; }

    // One frame: plug-in messages and input → frame callbacks → tasks → behaviours → draw.
    void Step(float dt);
    // The frame without the draw, and the draw (true when a picture was shown).
    void Advance(float dt);
    bool Present();
    // Seconds of a displayed frame that the main loop may fill with further frames that are
    // not drawn (loading, bound by work instead of the display); 0 = one frame per picture.
    void SetFrameBudget(float seconds) { mFrameBudget = seconds; }
    float FrameBudget() const { return mFrameBudget; }

    // Per-frame callbacks, in registration order.
    int AddFrameCallback(std::function<void()> callback);
    void RemoveFrameCallback(int id);

    // Tasks: started now (run to their first wait), then stepped once per frame.
    TaskHandle StartTask(Task task, const Component* owner = nullptr);
    void StopTasksOf(const Component* owner);
    size_t RunningTaskCount() const;

    // Behaviours are updated in creation order; only those enabled and active in the hierarchy,
    // under no dormant node, are kept in the list the frame walks, refreshed when their activity
    // may have changed. One woken behind the walk still runs in that frame, after the walk.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void RefreshBehaviour(Behaviour* b);
    size_t ActiveBehaviourCount() const { return mActive.size(); }
    void ForgetComponent(const Component* c);

    // Plug-in messages, delivered on the next frame to the node of that name.
    void QueueMessage(std::string nodeName, std::string method, std::string text);

    // App notifications.
    std::vector<std::function<void(bool)>> onFocus;  // true = gained
    std::vector<std::function<void(bool)>> onPause;  // true = sent to the background
    std::vector<std::function<void()>> onQuit;
    void SetFocus(bool focus);
    void SetPaused(bool paused);
    void RequestQuit();
    // The window's close button: the game may answer it itself (a quit board); true = handled,
    // the window stays open.
    std::function<bool()> onCloseRequest;
    bool HandleCloseRequest() { return onCloseRequest && onCloseRequest(); }
    bool QuitRequested() const { return mQuitRequested; }
    void NotifyQuit();  // once, when the process is about to end
    bool HasFocus() const { return mFocus; }

    // Random numbers: ints in [min, max), floats in [min, max].
    int RandomInt(int min, int max);
    float RandomFloat(float min, float max);
    void Seed(uint32_t seed) { mRandom.seed(seed); }

    // Runs `fn`, logging instead of propagating an exception (the frame goes on).
    static void Guard(const char* what, const std::function<void()>& fn);

    void QueueDestroy(Node* node);

private:
    friend class Singleton<Engine>;
    Engine();
    void DeliverMessages();
    void StepTasks();
    void StepBehaviours(float dt);
    void UpdateBehaviour(Behaviour* b, float dt);
    std::vector<Behaviour*>::iterator ActivePosition(const Behaviour* b);
    void FlushDestroyed();

    Clock mClock;
    std::unique_ptr<Node> mScene;
    std::unique_ptr<Backend> mBackend;
    std::unique_ptr<InputSystem> mInput;
    std::unique_ptr<Resources> mResources;
    std::string mPersistentPath, mSettingsPath, mDataPath;
    std::vector<std::pair<int, std::function<void()>>> mFrameCallbacks;
    int mNextCallbackId = 1;
    std::vector<std::shared_ptr<TaskState>> mTasks;
    std::vector<Behaviour*> mActive;            // by creation order
    static inline uint64_t sNextBehaviour = 1;  // across engines: a behaviour may outlive one
    static inline uint64_t sFrame = 0;          // walks of the behaviours, likewise
    size_t mStepNext = 0;                       // the next to update while the frame walks mActive
    std::vector<Behaviour*> mCatchUp;           // woken behind the walk, updated after it
    struct Message {
        std::string node, method, text;
    };
    std::deque<Message> mMessages;
    std::vector<Node*> mDestroyQueue;
    std::mt19937 mRandom{std::random_device{}()};
    bool mFocus = true;
    float mFrameBudget = 0;
    bool mQuitRequested = false;
    bool mQuitNotified = false;
};

}  // namespace platform
