#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace platform {

// A sprite by name: the SVG file data/sprites/<spriteName>.svg, stretched over the widget.
// fillAmount < 1 draws only that share of it, from the left (progress bars).
class Sprite : public Widget {
public:
    std::string spriteName;
    float fillAmount = 1;
    bool flipX = false;
};

}  // namespace platform
