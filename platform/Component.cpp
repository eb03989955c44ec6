#include "platform/Component.h"

#include "platform/Engine.h"

namespace platform {

TaskHandle Component::StartTask(Task task) { return Engine::Get().StartTask(std::move(task), this); }

void Component::StopTask(const TaskHandle& handle) {
    TaskHandle h = handle;
    h.Stop();
}

void Component::StopAllTasks() { Engine::Get().StopTasksOf(this); }

}  // namespace platform
