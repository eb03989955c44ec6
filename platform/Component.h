#pragma once
#include <cstdint>
#include <string>

#include "platform/Task.h"

namespace platform {

class Node;

// Something attached to a scene node. The node owns it; it dies with the node.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return mNode; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);

    // The creation hook: called once, right after the component is attached.
    virtual void Awake() {}
    // Called before the component is destroyed with its node.
    virtual void OnDestroy() {}
    // Called when the component may have become active or inactive: enabled or disabled, its
    // node or an ancestor (de)activated, re-parented or destroyed, or the component attached.
    virtual void OnActivityChanged() {}

    // Tasks run on this component are stepped once per frame and stop with it.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

protected:
    Component() = default;

private:
    friend class Node;
    Node* mNode = nullptr;
    bool mEnabled = true;
};

}  // namespace platform
