#pragma once
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace platform {

// The toolkit's component types that templates can name: Panel, Sprite, Label, Collider,
// ClickAnimation, ClickSound, EventListener, Animator.
class TemplateComponents {
public:
    static std::map<std::string, Resources::Factory> BuiltIn();
    // "#rrggbb" or "#rrggbbaa"; white when malformed.
    static Color ParseColor(const std::string& text);
};

}  // namespace platform
