#pragma once
#include <functional>
#include <memory>

namespace platform {

// Every process-wide singleton registers its reset here when it is created, so a test can
// start from a new install by resetting them all (newest first).
class SingletonRegistry {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// CRTP base: `T::Inst()` creates the one instance on first use.
template <typename T>
class Singleton {
public:
    static T& Inst() {
        auto& slot = Slot();
        if (!slot) {
            slot.reset(new T());
            SingletonRegistry::Register([] { Slot().reset(); });
        }
        return *slot;
    }
    static bool Exists() { return Slot() != nullptr; }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace platform
