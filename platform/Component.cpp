/*
 * Passes tasks to the engine with this component as owner, so that they can be stopped together.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace platform {

void Component::SetEnabled(bool enabled) {
    // Setting the same value again raises no activity change.
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    OnActivityChanged();
}

TaskHandle Component::StartTask(Task task) { return Engine::Get().StartTask(std::move(task), this); }

void Component::StopTask(const TaskHandle& handle) {
    // The handle is const, so Stop is called on a copy.
    TaskHandle h = handle;
    h.Stop();
}

void Component::StopAllTasks() { Engine::Get().StopTasksOf(this); }

}  // namespace platform
