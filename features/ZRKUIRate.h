#pragma once
#include "features/MiddleLayerBoard.h"

// Asks the player to rate the game: "Later" closes, "Go" opens the store's rating page.
class ZRKUIRate : public MiddleLayerBoard {
public:
    static constexpr const char* kClassName = "ZRKUIRate";

    void OnInit() override;

    void OnLaterBtnClick() { Close(); }
    void OnGoBtnClick();
};
