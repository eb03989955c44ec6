// A message from the device plug-in: the first line names the method, the rest is its text,
// handled as the receiver handles it, against a wallet and a store in a temporary folder.
#include "bridges/ZRKSdkHelper.h"
#include "fuzz/FuzzEnvironment.h"
#include "storage/ZRKPlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::Prepare();
    const std::string input = FuzzEnvironment::Text(data, size);
    const size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    // The balance starts anywhere an edited save could put it: the first bytes of the text.
    int balance = 0;
    for (size_t i = 0; i < 4 && newline + 1 + i < input.size(); ++i)
        balance = static_cast<int>(static_cast<unsigned>(balance) << 8 | static_cast<uint8_t>(input[newline + 1 + i]));
    ZRKPlayerData::Inst().mDiamond = balance;
    ZRKSdkHelper::Inst().OnMessage(input.substr(0, newline), input.substr(newline + 1));
    return 0;
}
