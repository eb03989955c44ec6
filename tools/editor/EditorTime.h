#pragma once
#include <string>

// Names of the editor's time-stamped folders.
class EditorTime {
public:
    // Local time as "yyyy-MM-dd HH-mm-ss-ffff" (ten-thousandths of a second).
    static std::string Stamp();
};
