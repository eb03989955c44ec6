/*
 * Builds the list of checks once in enum order, then on request asks each of them and queues those
 * that are due, for showBoard to take from the front. The queue holds plain pointers into the
 * owned list, so it is emptied whenever the list is rebuilt.
 */
#include "features/ZRKMiddleStatusModel.h"

#include "features/StatusCheckType.h"
#include "features/ZRKStatusCheckFactory.h"
#include "shell/ZRKDateModel.h"

platform::Task ZRKMiddleStatusModel::OnInit() {
    initStatusCheckList();
    co_return;
}

void ZRKMiddleStatusModel::initStatusCheckList() {
    mShowBoardQueue.clear();
    mStatusCheckList.clear();
    for (int t = 0; t < static_cast<int>(StatusCheckType::TypeNum); ++t)
        if (auto check = ZRKStatusCheckFactory::createStatusCheck(static_cast<StatusCheckType>(t)))
            mStatusCheckList.push_back(std::move(check));
}

bool ZRKMiddleStatusModel::needEnterMiddleLayer() {
    ZRKDateModel::Inst().checkDateCheck();
    checkStatus();
    return !mShowBoardQueue.empty();
}

// Asking can change state: the rating check stores today's date when it says yes, so a second pass
// that day would queue no rating prompt.
void ZRKMiddleStatusModel::checkStatus() {
    mShowBoardQueue.clear();
    for (const auto& check : mStatusCheckList)
        if (check->checkShowBoard()) mShowBoardQueue.push_back(check.get());
}

bool ZRKMiddleStatusModel::showBoard() {
    if (mShowBoardQueue.empty()) return false;
    ZRKStatusCheckBase* check = mShowBoardQueue.front();
    mShowBoardQueue.pop_front();
    check->showBoard();
    return true;
}
