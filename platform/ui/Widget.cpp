#include "platform/ui/Widget.h"

#include "platform/Node.h"
#include "platform/ui/Panel.h"

namespace platform {

Panel* Widget::FindPanel() const {
    for (Node* n = GetNode(); n; n = n->Parent())
        if (Panel* p = n->GetComponent<Panel>()) return p;
    return nullptr;
}

float Widget::FinalAlpha() const {
    float a = alpha * color.a;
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

bool Widget::ContainsWorld(Vec2 world) const {
    Vec2 p = GetNode()->WorldToLocal(world);
    float l, b, r, t;
    LocalRect(l, b, r, t);
    return p.x >= l && p.x <= r && p.y >= b && p.y <= t;
}

}  // namespace platform
