#include <gtest/gtest.h>

#include "platform/Node.h"
#include "tests/editor/EditorFixture.h"

class LevelEditorBoardTest : public EditorFixture {};

TEST_F(LevelEditorBoardTest, OpensOnItsPanel) {
    EXPECT_NE(Find("MapRoot/FrameRoot"), nullptr);
    EXPECT_EQ(Panel()->Name(), "Panel");
}
