/*
 * Subscribes to the node's listener for both clicks and presses; onPress is read at event time, so
 * it may be changed after Awake.
 */
#include "platform/ui/ClickSound.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/EventListener.h"

namespace platform {

void ClickSound::Awake() {
    auto* l = GetNode()->GetOrAddComponent<EventListener>();
    l->onClick.push_back([this] {
        if (!onPress && !clip.empty()) Engine::Get().GetAudio().PlaySound(clip);
    });
    l->onPress.push_back([this](bool down) {
        // Only the down half plays, otherwise each press would sound twice.
        if (onPress && down && !clip.empty()) Engine::Get().GetAudio().PlaySound(clip);
    });
}

}  // namespace platform
