#pragma once

namespace platform {
class Node;
}

// Deep copies of editor nodes: transform, activity, layer and the components the tools use
// (sprites, labels, widgets, panels, colliders, cell recorders). Listeners are not copied;
// their owners wire the copy anew.
class SceneCopy {
public:
    static platform::Node* Copy(const platform::Node* src, platform::Node* parent);
};
