/*
 * Opens the board a check names, unless the name is empty.
 */
#include "features/ZRKStatusCheckBase.h"

#include "ui/ZRKUIManager.h"

void ZRKStatusCheckBase::showBoard() {
    if (!mBoardName.empty()) ZRKUIManager::Inst().OpenUI(mBoardName);
}
