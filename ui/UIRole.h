#pragma once

// What a screen is to the back key and to a show running beneath it. A board sits over a
// screen and closes on back; a screen is a step of the player's road; a notice (a passing
// message, a banner) lets both the back key and the show through to what lies below.
enum class UIRole { eScreen, eBoard, eNotice };
