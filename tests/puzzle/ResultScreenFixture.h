#pragma once
#include "tests/puzzle/ProgressFixture.h"

// The test catalogue with the UI manager running, for the screens after a level.
class ResultScreenFixture : public ProgressFixture {
protected:
    void SetUp() override;
};
