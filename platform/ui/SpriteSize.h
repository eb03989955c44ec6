#pragma once
#include <string>

#include "platform/Math.h"

namespace platform {

class Sprite;

// The native size of sprite art in design units: the width and height its SVG file declares.
class SpriteSize {
public:
    // Zero when the art is missing or declares no size.
    static Vec2 NativeSize(const std::string& spriteName);
    // Gives the sprite its art's native size; keeps the size it had when the art has none.
    static void MakePixelPerfect(Sprite* sprite);
};

}  // namespace platform
