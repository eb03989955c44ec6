/*
 * Draws integers from the engine's generator or the object's own stream.
 */
#include "tools/ToolRandom.h"

#include "platform/Engine.h"

int ToolRandom::Range(int min, int max) {
    if (!mStream) return platform::Engine::Get().RandomInt(min, max);
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(*mStream);
}
