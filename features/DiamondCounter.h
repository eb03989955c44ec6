#pragma once
#include "platform/Task.h"

namespace platform {
class Node;
}

// A screen's diamond display ("Diamond/DiamondLabel" with its light "Diamond/Light/LightAni"):
// the balance at once, or a change as a pop of the label (a new change restarts it).
class DiamondCounter {
public:
    void Bind(platform::Node* screen);
    void Show(int diamond);
    void Change(int preNum, int curNum);
    void Stop() { mAni.Stop(); }
    int Target() const { return mTargetChangeDiamondNum; }

private:
    platform::Task CoChange(int curNum);

    platform::Node* mLabel = nullptr;
    platform::Node* mLight = nullptr;
    platform::TaskHandle mAni;
    int mCurChangeDiamondNum = 0, mTargetChangeDiamondNum = 0;
};
