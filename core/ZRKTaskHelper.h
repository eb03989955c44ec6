#pragma once
#include "platform/Task.h"

class ZRKComponent;

// Runs tasks that belong to no screen, on a hidden node of its own.
class ZRKTaskHelper {
public:
    static ZRKComponent* Co();
    static platform::TaskHandle StartTask(platform::Task task);
    static void StopTask(platform::TaskHandle task);
};
