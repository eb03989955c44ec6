#pragma once
#include <cstdint>
#include <string>

enum class Crop : int32_t {
    eStrawberry = 1,
    eTomato = 2,
    eRaspberry = 3,
    eBlueberry = 4,
    eRadish = 5,
    eMushroom = 6,
    ePotato = 7,
    eWatermelon = 8,
    eOnion = 9,
    eCorn = 10,
};

constexpr int CROP_COUNT = 10;

// The crop's name without the leading "e" ("Strawberry"): the name of its object template.
// Empty for a value outside the enumeration.
inline std::string CropName(Crop crop) {
    static const char* const names[CROP_COUNT] = {"Strawberry", "Tomato", "Raspberry",  "Blueberry", "Radish",
                                                  "Mushroom",   "Potato", "Watermelon", "Onion",     "Corn"};
    int i = static_cast<int>(crop);
    return i >= 1 && i <= CROP_COUNT ? names[i - 1] : std::string();
}
