#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Panel;
class Widget;
}  // namespace platform

// Keeps an animated figure (a crop, its particles) drawn directly above a marker widget of
// its hexagon, in whatever panel holds the piece now: the figure's widgets follow the
// marker's depth, also when the marker is raised (the harvest flight).
class ZRKRenderQueueModifier : public platform::Behaviour {
public:
    void Add2Panel(platform::Panel* panel, platform::Widget* target, bool isCanvasRender);
    void RemoveFromPanel();
    void ModifyRenderQueue(int renderQueue);
    void Update(float dt) override;

    platform::Panel* mPanel = nullptr;
    platform::Widget* mTarget = nullptr;
    bool mIsCanvasRender = false;

private:
    int mAppliedQueue = -1;
};
