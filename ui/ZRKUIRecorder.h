#pragma once
#include <string>

#include "platform/Component.h"
#include "ui/ZRKUIDepthLayerType.h"

// The layout record a screen's template carries: its depth layer and the anchor it hangs on.
// In a template: {"type": "ZRKUIRecorder", "layer": 1, "anchor": "Center"}.
class ZRKUIRecorder : public platform::Component {
public:
    ZRKUIDepthLayerType mDepthLayerType = eUIDepthLayer_Normal;
    std::string mAnchor = "Center";

    static void RegisterTemplateType();
};
