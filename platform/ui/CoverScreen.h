#pragma once
#include "platform/Behaviour.h"

namespace platform {

// Grows its widget, keeping its shape, until it spans the whole width of the visible screen:
// a backdrop drawn for the design stays edge to edge in a wider window.
class CoverScreen : public Behaviour {
public:
    void Awake() override;
    void Update(float) override { Place(); }
    void Place();

private:
    float mWidth = 0, mHeight = 0;  // as authored
};

}  // namespace platform
