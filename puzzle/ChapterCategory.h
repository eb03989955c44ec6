#pragma once
#include <cstdint>

// The group a chapter is listed under; the value names carry no "e" prefix.
enum class ChapterCategory : int32_t {
    Guide = 0,
    Base = 1,
    Premium = 2,
};
