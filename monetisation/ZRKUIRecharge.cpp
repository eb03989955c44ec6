/*
 * Builds a fixed number of product cells once, then fills each from the recharge model using its
 * position plus one as the product id. A buy click carries that id back, and the product is looked
 * up again before payment starts in the model. While open, the screen listens for the recharge
 * success event and refills its cells. OnOpen and OnClose add and remove that listener as a pair,
 * and OnUnInit takes the click handlers off before it releases the grid.
 */
#include "monetisation/ZRKUIRecharge.h"

#include <fmt/format.h>

#include "core/ZRKEvent.h"
#include "monetisation/RechargeType.h"
#include "monetisation/ZRKRechargeModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TemplateCopy.h"
#include "ui/ZRKCommAnimation.h"

namespace {

constexpr platform::Vec2 ITEM_CELL{540, 115};
constexpr float FIRST_ROW_Y = -60;  // the grid centres its page on the view

// Does nothing when the path or its label is absent, so a template may leave a part out.
void SetText(platform::Node* item, const char* path, const std::string& text) {
    if (platform::Node* n = item->Find(path))
        if (auto* label = n->GetComponent<platform::Label>()) label->text = text;
}

}  // namespace

void ZRKUIRecharge::OnInit() {
    // Clicks are bound by method name, so these strings must match the ones given to
    // AddOnClickWithAnimation below.
    ExposeMethod("OnBtnCloseClick", [this](const platform::Args&) { OnBtnCloseClick(); });
    ExposeMethod("OnBtnBuyClick", [this](const platform::Args& a) { OnBtnBuyClick(platform::ArgAs<int>(a, 0)); });
    AddOnClickWithAnimation(ZRKGetChild("Board/BtnClose"), "OnBtnCloseClick");
    platform::Node* grid = ZRKGetChild("Board/ScrollView/Grid");
    // The grid is required, unlike the parts of a cell, which are skipped when not found.
    ZRKTools::Assert(grid != nullptr, "Recharge template has no Board/ScrollView/Grid");
    mGridHelper.Init(grid, platform::TemplateCopy::LoadChild("UI/" + mUIName, "Board/ItemTemplate"), nullptr, nullptr,
                     {0, FIRST_ROW_Y}, ITEM_COUNT, 1, ITEM_CELL);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        platform::Node* item = mGridHelper.AddElement();
        FillItem(item, i + 1);
        // The id travels as argument 0 of the click: the first cell, i = 0, sends 1.
        if (platform::Node* buy = item->Find("BtnBuy")) AddOnClickWithAnimation(buy, "OnBtnBuyClick", {i + 1});
    }
}

void ZRKUIRecharge::FillItem(platform::Node* item, int itemId) {
    const RechargeData* product = ZRKRechargeModel::Inst().GetRechargeData(itemId);
    if (!product) {
        ZRKTools::LogError("Recharge: product {0} is not configured", itemId);
        // The hidden cell stays among the grid's elements, so the index of the others still
        // matches their ids.
        item->SetActive(false);
        return;
    }
    bool removesAds = product->Type == static_cast<int>(RechargeType::eTypeRemoveAds);
    if (platform::Node* n = item->Find("NoAds")) n->SetActive(removesAds);
    if (platform::Node* n = item->Find("Normal")) n->SetActive(!removesAds);
    // For ad removal the 0 goes into a label under Normal, which has just been hidden.
    SetText(item, "Normal/LabelDiamond", std::to_string(removesAds ? 0 : product->Count));
    SetText(item, "Normal/LabelMore", product->DiscountText);
    SetText(item, "BtnBuy/Animation/LabelPrice", fmt::format("USD {}", product->Money));
    if (platform::Node* tag = item->Find("SptStatus")) {
        // An empty tag means no badge.
        tag->SetActive(!product->Tag.empty());
        if (auto* sprite = tag->GetComponent<platform::Sprite>()) sprite->spriteName = product->Tag;
    }
}

void ZRKUIRecharge::OnUnInit() {
    DelOnClickWithAnimation(ZRKGetChild("Board/BtnClose"));
    for (platform::Node* item : mGridHelper.Elements) DelOnClickWithAnimation(item->Find("BtnBuy"));
    mGridHelper.UnInit();
}

void ZRKUIRecharge::OnOpen(const platform::Args&) {
    // The cells outlive a close, so without this the last scroll position would carry over.
    if (auto* scroll = mGridHelper.CacheScrollView) scroll->SetOffset({0, 0});
    if (platform::Node* board = ZRKGetChild("Board")) mAppearCo = ZRKCommAnimation::CommAppearanceAni(board);
    ZRKEvent::RechargeSuccessEvent().Add(this, &ZRKUIRecharge::OnRechargeSuccess);
}

void ZRKUIRecharge::OnClose() {
    // The appearance animation comes from a helper that is given only the board, so it is stopped
    // through its own handle as well.
    StopAllTasks();
    mAppearCo.Stop();
    ZRKEvent::RechargeSuccessEvent().Remove(this, &ZRKUIRecharge::OnRechargeSuccess);
}

void ZRKUIRecharge::OnBtnBuyClick(int itemId) {
    const RechargeData* product = ZRKRechargeModel::Inst().GetRechargeData(itemId);
    if (!product) return;
    // The timeout flag is true for ad removal and false for diamond products.
    ZRKRechargeModel::Inst().iapPayWithTimeout(product->ProduceId,
                                               product->Type == static_cast<int>(RechargeType::eTypeRemoveAds));
}

// Prices and texts as the shop now offers them.
void ZRKUIRecharge::OnRechargeSuccess(const std::string&, int) {
    // Relies on the same index-to-id rule as OnInit: element i shows product i + 1.
    for (int i = 0; i < mGridHelper.GetElementCount(); ++i) FillItem(mGridHelper.GetElement(i), i + 1);
}
