#pragma once
#include "platform/Task.h"

// A module of the shell: initialised once at start-up, ticked every frame.
class ZRKIModule {
public:
    virtual ~ZRKIModule() = default;
    // Loads the module's configuration and persisted state; the shell awaits it.
    virtual platform::Task OnInit() = 0;
    // Releases loaded tables; the shell never calls it.
    virtual void OnUnInit() {}
    // Once per frame, from the first frame after the shell exists (possibly before OnInit).
    virtual void OnActivate() {}
};
