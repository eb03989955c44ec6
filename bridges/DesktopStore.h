#pragma once
#include <functional>
#include <memory>
#include <string>

#include "bridges/DesktopJsonFile.h"
#include "platform/Overlay.h"

// The billing service of the desktop. It asks the player in a small dialog whether to buy,
// cancel or fail the purchase, unless the file's "result" answers for them (automation), and
// records every purchase in the file's "purchases".
class DesktopStore {
public:
    static constexpr const char* FILE_NAME = "DesktopStore.json";
    static constexpr const char* DIALOG_NODE = "DesktopStoreDialog";
    static constexpr int BOUGHT_CODE = 0;
    static constexpr int FAILED_CODE = 1;
    static constexpr int CANCELLED_CODE = 2;

    using Answer = std::function<void(int eventCode)>;
    // `answer` gets the event code the billing flow ends with, now or once the player chose.
    void Purchase(const std::string& productId, Answer answer);

private:
    void Finish(const std::string& productId, int code);
    // The code once recorded; FAILED_CODE when the ledger cannot be read or written.
    int Record(const std::string& productId, int code);

    DesktopJsonFile mFile{FILE_NAME};
    std::unique_ptr<platform::Overlay> mDialog;
    Answer mAnswer;
};
