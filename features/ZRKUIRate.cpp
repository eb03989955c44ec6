/*
 * Wires each button through a method name: the name is exposed first, then handed to the click
 * handler, so both strings must match.
 */
#include "features/ZRKUIRate.h"

#include "bridges/ZRKSdkHelper.h"

void ZRKUIRate::OnInit() {
    ExposeMethod("OnLaterBtnClick", [this](const platform::Args&) { OnLaterBtnClick(); });
    ExposeMethod("OnGoBtnClick", [this](const platform::Args&) { OnGoBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("Board/LaterBtn"), "OnLaterBtnClick");
    AddOnClickWithAnimation(ZRKGetChild("Board/GoBtn"), "OnGoBtnClick");
}

void ZRKUIRate::OnGoBtnClick() {
    ZRKSdkHelper::Inst().RateUs();
    Close();
}
