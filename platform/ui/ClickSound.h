#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {

// Plays an audio clip when its node is clicked (or pressed).
class ClickSound : public Component {
public:
    std::string clip;
    bool onPress = false;
    void Awake() override;
};

}  // namespace platform
