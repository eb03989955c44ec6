#pragma once
#include "platform/Component.h"

namespace platform {

class Widget;

// A vertical bar beside a list: the node's widget is the track, the child "Thumb" the handle.
// value 0 puts the handle at the top, 1 at the bottom; barSize is the handle's share of the track.
class ScrollBar : public Component {
public:
    float Value() const { return mValue; }
    float BarSize() const { return mBarSize; }
    void SetValue(float value);
    void SetBarSize(float size);

private:
    void Layout();
    float mValue = 0;
    float mBarSize = 1;
};

}  // namespace platform
