/*
 * Computes a widget's effective alpha and its pivot-based rectangle.
 */
#include "platform/ui/Widget.h"

#include "platform/Node.h"
#include "platform/ui/Panel.h"

namespace platform {

float Widget::FinalAlpha() const {
    float a = alpha * color.a;
    // Starts at the widget's own node; nested panels at 0.5 each contribute 0.25.
    for (Node* n = GetNode(); n; n = n->Parent())
        if (Panel* p = n->GetComponent<Panel>()) a *= p->alpha;
    return a;
}

void Widget::LocalRect(float& l, float& b, float& r, float& t) const {
    l = -pivot.x * width;
    b = -pivot.y * height;
    r = l + width;
    t = b + height;
}

}  // namespace platform
