/*
 * Maps a key's name to an engine key; an unlisted name, or Return without alt, leaves `key` at its
 * default.
 */
#include "platform/Input.h"

namespace platform {

KeyEvent KeyEvent::Named(std::string name, bool down, bool alt) {
    KeyEvent k;
    k.down = down;
    k.alt = alt;
    if (name == "Escape" || name == "AC Back")
        k.key = Key::Back;
    else if (name == "F12")
        k.key = Key::Screenshot;
    else if (name == "F10")
        k.key = Key::Tools;
    else if (name == "Backspace")
        k.key = Key::Erase;
    else if (name == "F11" || (alt && name == "Return"))
        k.key = Key::Fullscreen;
    // Moved last, because the comparisons above still read it.
    k.name = std::move(name);
    return k;
}

}  // namespace platform
