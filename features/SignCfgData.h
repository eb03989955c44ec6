#pragma once

// One position of the sign-in calendar.
struct SignCfgData {
    int day = 0;
    int diamond = 0;
};
