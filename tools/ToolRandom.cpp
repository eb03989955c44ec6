#include "tools/ToolRandom.h"

#include "platform/Engine.h"

namespace {
thread_local std::mt19937* tStream = nullptr;
}

int ToolRandom::Range(int min, int max) {
    if (!tStream) return platform::Engine::Get().RandomInt(min, max);
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(*tStream);
}

ToolRandom::Scope::Scope(uint32_t seed) : mStream(seed), mPrevious(tStream) { tStream = &mStream; }

ToolRandom::Scope::~Scope() { tStream = mPrevious; }
