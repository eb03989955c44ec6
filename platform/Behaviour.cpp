/*
 * Registers each behaviour with the engine for as long as it lives, and passes activity changes
 * on.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace platform {

Behaviour::Behaviour() { Engine::Get().RegisterBehaviour(this); }

Behaviour::~Behaviour() {
    // At shutdown the engine may be gone first.
    if (Engine::Exists()) Engine::Get().UnregisterBehaviour(this);
}

void Behaviour::OnActivityChanged() { Engine::Get().RefreshBehaviour(this); }

}  // namespace platform
