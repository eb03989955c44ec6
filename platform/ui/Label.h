#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace platform {

// A line (or lines, wrapped to the widget width) of text, UTF-8.
class Label : public Widget {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 32;
    bool bold = false;
    Align align = Align::Center;
    Color outline{0, 0, 0, 0};  // alpha 0 = no outline
};

}  // namespace platform
