#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace platform {

// Keeps its node at one of the nine sides of the visible screen, whatever its width.
class Anchor : public Behaviour {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
    Side side = Side::Center;

    static Side Parse(const std::string& name);
    void Awake() override { Place(); }
    void Update(float) override { Place(); }
    void Place();
};

}  // namespace platform
