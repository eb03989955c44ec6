#include "platform/Singleton.h"

#include <vector>

namespace platform {
namespace {
// Never destroyed: singletons torn down during static destruction may still register.
std::vector<std::function<void()>>& Resets() {
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}
}  // namespace

void SingletonRegistry::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
    // A reset may create or reset other singletons; take the list first.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace platform
