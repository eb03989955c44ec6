#pragma once
#include "platform/Task.h"

// Plays the open level screen like a person would: each normal piece that is not on the
// board yet is pressed in the tray, dragged over several frames to where it belongs and let
// go, through the same pointer events a mouse or finger makes. A screen that stays over the
// level ends it with an error, thrown to whoever awaits it.
class Autoplay {
public:
    // secondsPerPiece: the time one piece takes, from press to the next piece (at least 0.3).
    static platform::Task CoAutoplay(float secondsPerPiece = 1.2f);
};
