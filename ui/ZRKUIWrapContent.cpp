/*
 * Recycles a set of child nodes along a scroll view's axis. The first update sorts the children,
 * lays them out from position zero and subscribes to the view's move event; each later move runs
 * the wrap pass, which shifts children by whole spans and reports the shifted ones through
 * onInitializeItem. Which entry a child stands for is computed from its local position, so moving
 * a child is what gives it a new index. The child list holds raw pointers, is refilled by the sort
 * and is emptied by UnInit.
 */
#include "ui/ZRKUIWrapContent.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/ScrollView.h"

namespace {
const bool kRegistered = [] {
    platform::Resources::RegisterComponent("ZRKUIWrapContent",
                                           [](platform::Node* n, const platform::Resources::Json& j) {
                                               auto* w = n->AddComponent<ZRKUIWrapContent>();
                                               w->itemSize = j.value("itemSize", w->itemSize);
                                               w->cullContent = j.value("cullContent", w->cullContent);
                                               // Without index keys both bounds become 0, and equal
                                               // bounds mean an endless list.
                                               w->minIndex = j.value("minIndex", 0);
                                               w->maxIndex = j.value("maxIndex", 0);
                                           });
    return true;
}();
}  // namespace

void ZRKUIWrapContent::Update(float) {
    (void)kRegistered;
    // Sorting clears mFirstTime, so when an owner has already sorted the list, this layout is
    // skipped and the subscription must come from AddMoveDelegateIfNotExist.
    if (mFirstTime) Start();
}

void ZRKUIWrapContent::OnDestroy() { UnInit(); }

void ZRKUIWrapContent::Start() {
    if (!mFirstTime) return;
    SortBasedOnScrollMovement();
    WrapContent();
    AddMoveDelegateIfNotExist();
}

bool ZRKUIWrapContent::FindScrollView() {
    // A found view is kept; a failed search is repeated on the next call.
    if (!mScroll) mScroll = platform::ScrollView::Find(GetNode()->Parent());
    return mScroll != nullptr;
}

bool ZRKUIWrapContent::IsHorizontal() const {
    // Without a view the list counts as vertical.
    return mScroll && mScroll->movement == platform::ScrollView::Movement::Horizontal;
}

void ZRKUIWrapContent::AddMoveDelegateIfNotExist() {
    if (!FindScrollView()) return;
    auto& handlers = mScroll->onMoved;
    bool subscribed = std::any_of(handlers.begin(), handlers.end(), [this](const std::function<void()>& h) {
        // target() gives null for a handler of another type, and the owner test tells apart
        // several lists on one view.
        const MoveHook* hook = h.target<MoveHook>();
        return hook && hook->owner == this;
    });
    if (!subscribed) handlers.push_back(MoveHook{this});
}

void ZRKUIWrapContent::UnInit() {
    if (mScroll)
        std::erase_if(mScroll->onMoved, [this](const std::function<void()>& h) {
            const MoveHook* hook = h.target<MoveHook>();
            return hook && hook->owner == this;
        });
    mChildren.clear();
}

int ZRKUIWrapContent::RealIndex(const platform::Node* child) const {
    // Rounding absorbs float drift: at itemSize 100, a position of -199.6 gives -2, where
    // truncation would give -1.
    return static_cast<int>(std::lround(Axis(child->localPosition) / itemSize));
}

void ZRKUIWrapContent::UpdateItem(platform::Node* child, int index) {
    if (onInitializeItem) onInitializeItem(child, index, RealIndex(child));
}

void ZRKUIWrapContent::SortBasedOnScrollMovement() {
    mFirstTime = false;
    FindScrollView();
    mChildren.clear();
    platform::Node* n = GetNode();
    // A node being destroyed can still be attached here; taking it would give a dead row a place
    // in the list.
    for (size_t i = 0; i < n->ChildCount(); ++i)
        if (!n->Child(i)->Destroying()) mChildren.push_back(n->Child(i));
    bool horizontal = IsHorizontal();
    // First in the list: leftmost, or topmost (y up).
    std::stable_sort(mChildren.begin(), mChildren.end(), [horizontal](platform::Node* a, platform::Node* b) {
        return horizontal ? a->localPosition.x < b->localPosition.x : a->localPosition.y > b->localPosition.y;
    });
    for (size_t i = 0; i < mChildren.size(); ++i) {
        // At itemSize 100 the third child goes to x = 200 or y = -200, so its real index is 2 or
        // -2. The index bounds are not consulted here.
        float p = itemSize * static_cast<float>(i);
        mChildren[i]->localPosition = horizontal ? platform::Vec3{p, 0, 0} : platform::Vec3{0, -p, 0};
        UpdateItem(mChildren[i], static_cast<int>(i));
    }
    if (mScroll) mScroll->InvalidateBounds();
}

void ZRKUIWrapContent::WrapContent() {
    // The size test also protects indexAt below from dividing by zero.
    if (mChildren.empty() || !FindScrollView() || itemSize <= 0) return;
    platform::Node* self = GetNode();
    // The view's origin is brought into this node's space, where it can be compared with the
    // children's local positions.
    platform::Vec2 c = self->WorldToLocal(mScroll->GetNode()->LocalToWorld({0, 0}));
    bool horizontal = IsHorizontal();
    float center = horizontal ? c.x : c.y;
    float viewHalf = (horizontal ? mScroll->ViewSize().x : mScroll->ViewSize().y) * 0.5f;
    float extents = itemSize * static_cast<float>(mChildren.size()) * 0.5f;
    float span = extents * 2;
    auto indexAt = [this](float pos) { return static_cast<int>(std::lround(pos / itemSize)); };

    bool moved = false;
    int lowest = INT_MAX, highest = INT_MIN;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        platform::Node* child = mChildren[i];
        float pos = Axis(child->localPosition);
        // Five rows of 100 give extents 250 and span 500. With the centre at -270, the row at 0 is
        // 270 away, so it moves to -500 and becomes index -5, unless minIndex forbids it; then it
        // stays where it is.
        float target = pos;
        // A fast scroll can carry a child past several spans in one frame.
        while (target - center < -extents && InRange(indexAt(target + span))) target += span;
        while (target - center > extents && InRange(indexAt(target - span))) target -= span;
        if (target != pos) {
            (horizontal ? child->localPosition.x : child->localPosition.y) = target;
            // The position must be set first, since UpdateItem derives the real index from it.
            UpdateItem(child, static_cast<int>(i));
            moved = true;
        }
        int r = indexAt(target);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        // In a view 300 long with items of 100, children less than 250 from the centre stay
        // active.
        if (cullContent) child->SetActive(std::abs(target - center) < viewHalf + itemSize);
    }
    // Only while an end of the list is among the children do their bounds mark the content's
    // edge, so only then may the view spring back.
    bool endless = minIndex == maxIndex;
    mScroll->restrictWithinPanel = !endless && (lowest <= minIndex || highest >= maxIndex);
    // Culling can change which children are active although none of them moved.
    if (moved || cullContent) mScroll->InvalidateBounds();
}

void ZRKUIWrapContent::UpdateAllItems() {
    for (size_t i = 0; i < mChildren.size(); ++i) UpdateItem(mChildren[i], static_cast<int>(i));
    if (mScroll) mScroll->InvalidateBounds();
}
