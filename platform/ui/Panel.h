#pragma once
#include "platform/Component.h"

namespace platform {

// A drawing group with an integer depth: a greater depth draws above a smaller one.
class Panel : public Component {
public:
    int depth = 0;
    float alpha = 1;
    // Clip children to a rectangle around the node (scroll views); 0 = no clipping.
    float clipWidth = 0, clipHeight = 0;
};

}  // namespace platform
