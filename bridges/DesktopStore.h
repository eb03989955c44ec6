#pragma once
#include <string>

#include "bridges/DesktopJsonFile.h"

// The billing service of the desktop: every purchase is granted with the code in the file's
// "result" (0 = success unless the player changed it) and recorded in its "purchases".
class DesktopStore {
public:
    static constexpr const char* FILE_NAME = "DesktopStore.json";
    static constexpr int FAILED_CODE = 1;

    // The event code the billing flow ends with.
    int Purchase(const std::string& productId);

private:
    DesktopJsonFile mFile{FILE_NAME};
};
