#pragma once

// What the back key means. On a phone the system's back key asks whether to quit; on a
// desktop Escape and the mouse's back button close the top board or go back one screen,
// and only the main view asks.
enum class BackRule { eAskToQuit, eStepBack };
