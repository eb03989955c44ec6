#pragma once
#include <string>

#include "ui/ZRKGridHelper.h"
#include "ui/ZRKUI.h"

// The shop: six products, each with its diamonds or ad removal, its price and its badge.
class ZRKUIRecharge : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIRecharge";
    static constexpr int ITEM_COUNT = 6;

    void OnInit() override;
    void OnUnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnBtnBuyClick(int itemId);
    void OnBtnCloseClick() { Close(); }

private:
    void FillItem(platform::Node* item, int itemId);
    void OnRechargeSuccess(const std::string& productId, int diamond);

    ZRKGridHelper mGridHelper;
    platform::TaskHandle mAppearCo;
};
