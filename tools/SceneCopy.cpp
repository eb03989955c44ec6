/*
 * Rebuilds a node and everything below it under a new parent. Copy creates the node, sets its
 * transform and state, has CopyComponent recreate the components it knows, and then calls itself
 * for the children. Fields not assigned here keep the defaults of the new component.
 */
#include "tools/SceneCopy.h"

#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tools/ZRKHexaRecorder.h"

namespace {

using namespace platform;

// The part shared by sprites, labels and plain widgets; their own fields are copied by the caller.
void CopyWidget(const Widget& s, Widget& d) {
    d.width = s.width;
    d.height = s.height;
    d.pivot = s.pivot;
    d.depth = s.depth;
    d.color = s.color;
    d.alpha = s.alpha;
}

// Sprite and Label are tested before Widget because they are widgets too; with Widget first they
// would be copied as plain widgets and lose their image or text.
void CopyComponent(const Component* c, Node* dst) {
    Component* added = nullptr;
    if (auto* s = dynamic_cast<const Sprite*>(c)) {
        auto* d = dst->AddComponent<Sprite>();
        CopyWidget(*s, *d);
        d->spriteName = s->spriteName;
        d->fillAmount = s->fillAmount;
        d->flipX = s->flipX;
        added = d;
    } else if (auto* l = dynamic_cast<const Label*>(c)) {
        auto* d = dst->AddComponent<Label>();
        CopyWidget(*l, *d);
        d->text = l->text;
        d->fontSize = l->fontSize;
        d->bold = l->bold;
        d->align = l->align;
        d->outline = l->outline;
        added = d;
    } else if (auto* w = dynamic_cast<const Widget*>(c)) {
        auto* d = dst->AddComponent<Widget>();
        CopyWidget(*w, *d);
        added = d;
    } else if (auto* p = dynamic_cast<const Panel*>(c)) {
        auto* d = dst->AddComponent<Panel>();
        d->depth = p->depth;
        d->alpha = p->alpha;
        d->clipWidth = p->clipWidth;
        d->clipHeight = p->clipHeight;
        added = d;
    } else if (auto* col = dynamic_cast<const Collider*>(c)) {
        auto* d = dst->AddComponent<Collider>();
        d->points = col->points;
        d->width = col->width;
        d->height = col->height;
        d->depth = col->depth;
        added = d;
    } else if (auto* r = dynamic_cast<const ZRKHexaRecorder*>(c)) {
        auto* d = dst->AddComponent<ZRKHexaRecorder>();
        d->mType = r->mType;
        d->mData = r->mData;
        added = d;
    }
    // A component of another type adds nothing and is passed over without an error.
    if (added) added->SetEnabled(c->Enabled());
}

}  // namespace

// The local transform is taken over unchanged, so under a differently placed parent the copy shows
// up elsewhere until the caller sets its world position. The parent must not be src or lie below
// it, or the recursion would keep copying its own output.
platform::Node* SceneCopy::Copy(const platform::Node* src, platform::Node* parent) {
    Node* dst = parent->AddChild(src->Name());
    dst->localPosition = src->localPosition;
    dst->localEuler = src->localEuler;
    dst->localScale = src->localScale;
    dst->SetActive(src->ActiveSelf());
    dst->SetLayer(src->Layer());
    for (const auto& c : src->Components()) CopyComponent(c.get(), dst);
    for (size_t i = 0; i < src->ChildCount(); ++i) Copy(src->Child(i), dst);
    return dst;
}
