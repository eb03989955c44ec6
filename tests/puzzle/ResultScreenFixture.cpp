/*
 * Fills the level model from the test catalogue before the UI manager starts.
 */
#include "tests/puzzle/ResultScreenFixture.h"

void ResultScreenFixture::SetUp() {
    ProgressFixture::SetUp();
    LoadLevels();
    StartUIManager();
}
