#pragma once
#include <string>

#include "tests/support/ui/UIFixture.h"

// The shared boards of the UI layer over a running UI manager.
class BoardFixture : public UIFixture {
protected:
    void SetUp() override;
    bool Open(const std::string& screen, const platform::Args& args = {}) { return OpenBoard(screen, args); }
};
