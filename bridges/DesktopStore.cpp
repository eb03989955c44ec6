#include "bridges/DesktopStore.h"

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"

int DesktopStore::Purchase(const std::string& productId) {
    auto state = mFile.Read();
    if (!state) return FAILED_CODE;                          // an unreadable ledger must not be overwritten
    if (!state->contains("result")) (*state)["result"] = 0;  // shows the player what to change
    const auto& result = (*state)["result"];
    if (!result.is_number_integer()) ZRKTools::LogWarning("{0}: \"result\" is not an integer; 0 used", mFile.Path());
    int code = result.is_number_integer() ? result.get<int>() : 0;
    auto& purchases = (*state)["purchases"];
    if (!purchases.is_array()) purchases = nlohmann::json::array();
    purchases.push_back({{"productId", productId}, {"code", code}, {"time", ZRKHelper::Time()}});
    if (!mFile.Write(*state)) return FAILED_CODE;
    ZRKTools::Log("desktop store: {0} bought, code {1}", productId, code);
    return code;
}
