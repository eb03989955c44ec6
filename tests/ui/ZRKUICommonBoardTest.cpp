/*
 * Opens the common board with a title, a content text and a close message, taps OK and checks what
 * the labels showed and what the close event carried. The fixture listens to that event for the
 * whole test and keeps the messages in order, so a test can compare several closings at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZRKEvent.h"
#include "platform/ui/Label.h"
#include "tests/ui/BoardFixture.h"

namespace {

class ZRKUICommonBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Registered with the fixture as its owner, after the base fixture has set up.
        ZRKEvent::CloseCommonBoard().Add(this, [this](const std::string& msg) { mClosed.push_back(msg); });
    }
    std::string Title() const { return LabelOf("CommonBoard", "Board/LabelTitle")->text; }
    std::string Content() const { return LabelOf("CommonBoard", "Board/LabelContent")->text; }
    std::vector<std::string> mClosed;
};

TEST_F(ZRKUICommonBoardTest, OkClosesTheBoardAndRaisesItsCloseMessage) {
    ASSERT_TRUE(Open("CommonBoard", {std::string("Daily quest"), std::string("Complete quest \n and get 5 diamonds"),
                                     std::string("quest")}));
    EXPECT_EQ(Title(), "Daily quest");
    EXPECT_EQ(Content(), "Complete quest \n and get 5 diamonds");
    Tap("CommonBoard", "Board/BtnOk");
    EXPECT_FALSE(IsOpen("CommonBoard"));
    EXPECT_EQ(mClosed, std::vector<std::string>{"quest"});
}

TEST_F(ZRKUICommonBoardTest, WithoutACloseMessageOkRaisesTheEmptyStringAndStaleTextsAreCleared) {
    ASSERT_TRUE(Open("CommonBoard", {std::string("A"), std::string("old text"), std::string("old")}));
    Tap("CommonBoard", "Board/BtnOk");
    // The same board opens again with fewer arguments; the content and close message of the first
    // opening must not show through.
    ASSERT_TRUE(Open("CommonBoard", {std::string("Only a title")}));
    EXPECT_EQ(Title(), "Only a title");
    EXPECT_EQ(Content(), "");
    Tap("CommonBoard", "Board/BtnOk");
    EXPECT_EQ(mClosed, (std::vector<std::string>{"old", ""}));
}

}  // namespace
