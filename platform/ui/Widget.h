#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Panel;

// Something drawn: a rectangle of `width` × `height` around the node's position (pivot at
// the centre unless moved), with a depth inside its panel, a colour and an alpha.
// Draw order: panel depth, then widget depth, then hierarchy order (later draws above).
class Widget : public Component {
public:
    float width = 100, height = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0,0 = bottom-left, 1,1 = top-right
    int depth = 0;
    Color color{};
    float alpha = 1;

    // The panel this widget draws in: the nearest Panel on this node or an ancestor.
    // Alpha multiplied by the alphas of its panels.
    float FinalAlpha() const;
    // The local rectangle (left, bottom, right, top) in the node's own space.
    void LocalRect(float& l, float& b, float& r, float& t) const;
};

}  // namespace platform
