#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: a quiet engine whose data folder is a fresh temporary
// folder, so that a target that reaches the player's store never touches a real one.
class FuzzEnvironment {
public:
    static void Prepare();
    static std::string Text(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
};
