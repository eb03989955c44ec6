#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "core/ZRKIModule.h"
#include "features/ZRKStatusCheckBase.h"
#include "platform/Singleton.h"

// Which boards are due when start-up ends or "next" is pressed, queued in their fixed order
// for the middle layer to show one after another.
class ZRKMiddleStatusModel : public ZRKIModule, public platform::Singleton<ZRKMiddleStatusModel> {
public:
    platform::Task OnInit() override;

    // Runs the day-change check first, so a new day's boards are among the due ones.
    bool needEnterMiddleLayer();
    void checkStatus();
    // Opens the next due board; false when none is left.
    bool showBoard();

private:
    friend class platform::Singleton<ZRKMiddleStatusModel>;
    ZRKMiddleStatusModel() = default;
    void initStatusCheckList();

    std::vector<std::unique_ptr<ZRKStatusCheckBase>> mStatusCheckList;
    std::deque<ZRKStatusCheckBase*> mShowBoardQueue;
};
