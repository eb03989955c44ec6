#pragma once
#include <string>

// One check of whether a board is due; showing it opens the board by name.
class ZRKStatusCheckBase {
public:
    virtual ~ZRKStatusCheckBase() = default;
    virtual bool checkShowBoard() { return false; }
    virtual void showBoard();
    const std::string& BoardName() const { return mBoardName; }

protected:
    explicit ZRKStatusCheckBase(std::string boardName = "") : mBoardName(std::move(boardName)) {}

    std::string mBoardName;
};
