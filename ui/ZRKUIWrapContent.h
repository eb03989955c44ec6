#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Node;
}
namespace platform {
class ScrollView;
}

// A recycled list inside a scroll view: its children (rows of a vertical list, columns of a
// horizontal one) sit `itemSize` apart along the scroll axis, and the one that leaves the view
// on one side moves to the other, so a few children show any number of entries. The real index
// of a child is its position / itemSize (0, -1, -2 … going down; 0, 1, 2 … going right);
// minIndex..maxIndex bounds it, and minIndex == maxIndex means no bound (an endless list).
class ZRKUIWrapContent : public platform::Behaviour {
public:
    // child, its place among the children, its real index.
    using InitializeItem = std::function<void(platform::Node*, int, int)>;

    float itemSize = 100;
    bool cullContent = true;  // hide children outside the view
    int minIndex = 0, maxIndex = 0;
    InitializeItem onInitializeItem;

    void Update(float dt) override;
    void OnDestroy() override;

    // First use: lay the children out from the start of the list and subscribe to the view.
    void Start();
    void Init() { AddMoveDelegateIfNotExist(); }
    void AddMoveDelegateIfNotExist();
    void UnInit();
    const std::vector<platform::Node*>& GetWrapChild() const { return mChildren; }

    // Collects the children in order along the axis and puts them back at the list's start.
    void SortBasedOnScrollMovement();
    // Moves the children that left the view to its other side (as far as the scroll went).
    void WrapContent();
    // Asks for every child's data again where it stands.
    void UpdateAllItems();
    bool IsHorizontal() const;
    platform::ScrollView* ScrollView() const { return mScroll; }

private:
    struct MoveHook {
        ZRKUIWrapContent* owner;
        void operator()() const { owner->WrapContent(); }
    };
    bool FindScrollView();
    float Axis(platform::Vec3 p) const { return IsHorizontal() ? p.x : p.y; }
    int RealIndex(const platform::Node* child) const;
    bool InRange(int realIndex) const {
        return minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex);
    }
    void UpdateItem(platform::Node* child, int index);

    platform::ScrollView* mScroll = nullptr;
    std::vector<platform::Node*> mChildren;
    bool mFirstTime = true;
};
