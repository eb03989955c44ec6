/*
 * Settles a purchase either at once, from the file's "result", or through a dialog whose three
 * buttons lead to Finish(). Both ways pass through Record(), whose return code is the answer, so a
 * choice that could not be written down is reported as failed. One purchase can be open at a time:
 * mDialog marks it, and mAnswer waits beside it.
 */
#include "bridges/DesktopStore.h"

#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/Node.h"

void DesktopStore::Purchase(const std::string& productId, Answer answer) {
    auto state = mFile.Read();
    if (!state) {
        answer(FAILED_CODE);  // an unreadable ledger must not be overwritten
        return;
    }
    if (auto result = state->find("result"); result != state->end()) {
        if (!result->is_number_integer())
            ZRKTools::LogWarning("{0}: \"result\" is not an integer; 0 used", mFile.Path());
        // With "result": 2, say, the purchase is recorded as cancelled and no dialog opens.
        answer(Record(productId, result->is_number_integer() ? result->get<int>() : BOUGHT_CODE));
        return;
    }
    if (mDialog) {
        ZRKTools::LogError("desktop store: {0} asked while another purchase is open", productId);
        answer(FAILED_CODE);
        return;
    }
    mDialog = std::make_unique<platform::Overlay>("Device/StoreDialog");
    if (!mDialog->Valid()) {
        // Left set, it would make later purchases look as if one were still open.
        mDialog.reset();
        answer(FAILED_CODE);
        return;
    }
    mAnswer = std::move(answer);
    mDialog->Root()->SetName(DIALOG_NODE);
    mDialog->SetText("Dialog/Product", productId);
    mDialog->OnClick("Dialog/BtnBuy", [this, productId] { Finish(productId, BOUGHT_CODE); });
    mDialog->OnClick("Dialog/BtnCancel", [this, productId] { Finish(productId, CANCELLED_CODE); });
    mDialog->OnClick("Dialog/BtnFail", [this, productId] { Finish(productId, FAILED_CODE); });
}

void DesktopStore::Finish(const std::string& productId, int code) {
    mDialog.reset();
    // Both members are emptied before the answer runs, so that an answer which starts another
    // purchase neither finds this one open nor has its own mAnswer cleared.
    Answer answer = std::move(mAnswer);
    mAnswer = nullptr;
    if (answer) answer(Record(productId, code));
}

int DesktopStore::Record(const std::string& productId, int code) {
    auto state = mFile.Read();
    if (!state) return FAILED_CODE;
    auto& purchases = (*state)["purchases"];
    if (!purchases.is_array()) purchases = nlohmann::json::array();
    purchases.push_back({{"productId", productId}, {"code", code}, {"time", ZRKHelper::Time()}});
    if (!mFile.Write(*state)) return FAILED_CODE;
    ZRKTools::Log("desktop store: {0} bought, code {1}", productId, code);
    return code;
}
