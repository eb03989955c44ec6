#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace platform {

// A component the engine advances every frame (tweens, animations, scrolling).
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;
    // dt: game seconds of this frame. Called only while enabled and active in the hierarchy.
    virtual void Update(float dt) = 0;
    void OnActivityChanged() override;
    // Whether Update is called while the game clock is suspended (UI that must keep moving).
    bool mUnscaled = false;

private:
    friend class Engine;
    uint64_t mOrder = 0;    // creation order, the order of updates
    uint64_t mStepped = 0;  // the engine's frame of its last update
    bool mListed = false;   // in the engine's list of active behaviours
    bool mSlept = false;    // out of the list only because its node is dormant
};

// A component that receives plug-in messages addressed to its node's name.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual void OnMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace platform
