#pragma once
#include <functional>

#include "platform/Component.h"

namespace platform {

class ScrollView;

// On the content node of a scroll view (a grid of pages): after a drag the view settles with a
// spring on the child nearest its centre, or on the next one when the flick was long or fast
// enough; a wheel step turns one child. Reports the chosen child, then the arrival.
class CenterOnChild : public Component {
public:
    float springStrength = 10.f;
    float nextPageThreshold = 80.f;  // design units dragged that turn a page
    float nextPageSpeed = 600.f;     // or a release this fast (units per second)

    std::function<void(Node*)> onCenter;  // a child was chosen
    std::function<void()> onFinished;     // the view arrived on it

    void Awake() override;
    // Centres on the child nearest the view's centre (with the last flick taken into account).
    void Recenter();
    // instant: jumps there and reports the arrival at once.
    void CenterOn(Node* target, bool instant = false);
    // The neighbour of the centred child: step -1 previous, +1 next (nullptr at an end).
    Node* Neighbour(int step) const;
    Node* centeredObject = nullptr;

private:
    ScrollView* View();
    float AxisPos(Node* child);  // the child's centre along the axis, view space
    ScrollView* mView = nullptr;
    float mDragStart = 0;  // axis offset at the start of the drag
};

}  // namespace platform
