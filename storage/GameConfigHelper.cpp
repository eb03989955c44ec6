/*
 * Keeps the one shared document in a slot that is filled on demand; callers get either that
 * document or a separate empty one, and never a half-loaded object.
 */
#include "storage/GameConfigHelper.h"

#include "platform/Singleton.h"

std::unique_ptr<GameConfigHelper>& GameConfigHelper::sInstance() {
    static std::unique_ptr<GameConfigHelper> instance;
    return instance;
}

GameConfigHelper& GameConfigHelper::Inst() {
    auto& instance = sInstance();
    if (instance) return *instance;
    // Loaded into a local first, so that a failed load leaves the slot null.
    std::unique_ptr<GameConfigHelper> loaded(new GameConfigHelper());
    if (loaded->init(CONFIG_FILE)) {
        instance = std::move(loaded);
        // After this reset, references from earlier calls dangle and the next call loads the file
        // again.
        platform::SingletonRegistry::Register([] { sInstance().reset(); });
        return *instance;
    }
    // Never loaded, so every lookup on it gives the caller's default.
    static GameConfigHelper empty;
    return empty;
}
