/*
 * Lets a template state the depth layer and anchor that the manager reads when it loads the
 * screen.
 */
#include "ui/ZRKUIRecorder.h"

#include "platform/Node.h"
#include "platform/Resources.h"

void ZRKUIRecorder::RegisterTemplateType() {
    platform::Resources::RegisterComponent("ZRKUIRecorder", [](platform::Node* n, const platform::Resources::Json& j) {
        auto* r = n->AddComponent<ZRKUIRecorder>();
        int layer = j.value("layer", 1);
        // A number outside 0 to 2, such as 7, becomes 1, so the allocator is asked for a layer it
        // has.
        r->mDepthLayerType = static_cast<ZRKUIDepthLayerType>(layer < 0 || layer > 2 ? 1 : layer);
        r->mAnchor = j.value("anchor", std::string("Center"));
    });
}
