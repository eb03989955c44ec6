#pragma once

namespace platform {

// The connection to the window system can end under the game: the X server stops, a remote
// session drops. Xlib then ends the process with exit(1), so the stores still close on the way
// out, but taking the window down over the dead connection would wait forever at 100 % of a
// core. The handler logs the loss and marks it; the back-end then leaves the window alone.
class DisplayLoss {
public:
    // Starts watching the connection when SDL draws on X11; elsewhere nothing is needed.
    static void Watch();
    static bool Happened();
};

}  // namespace platform
