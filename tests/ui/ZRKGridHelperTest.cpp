/*
 * Runs the grid helper in a real scene, where a 400 x 300 clipped scroll view holds an empty grid
 * node. Each test makes its own helper, gives it the grid node and an element template through
 * Init, and only then adds elements. The checks read back pages, parents, positions and collider
 * states, or drag the scroll view and let time pass so that momentum and spring can act.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/CenterOnChild.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/ZRKGridHelper.h"

namespace {

using Json = ZRKGridHelper::Json;

class ZRKGridHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mView = platform::Engine::Get().Scene()->AddChild("View");
        auto* p = mView->AddComponent<platform::Panel>();
        p->clipWidth = 400;
        p->clipHeight = 300;
        mScroll = mView->AddComponent<platform::ScrollView>();
        mGrid = mView->AddChild("Grid");
    }
    const Json kElement = Json::parse(R"({"name":"E","components":[{"type":"Sprite","w":50,"h":50}]})");
    platform::Node* mView = nullptr;
    platform::Node* mGrid = nullptr;
    platform::ScrollView* mScroll = nullptr;
};

TEST_F(ZRKGridHelperTest, ElementsFillPagesLineByLine) {
    ZRKGridHelper helper;
    // Six lines of one element in 60 x 60 cells: eight elements split into pages of 6 and 2, and
    // element 5, on the last line of its page, sits at 5 * -60 = -300.
    helper.Init(mGrid, kElement, nullptr, nullptr, {0, 0}, 6, 1, {60, 60});
    helper.AddElement(8);
    ASSERT_EQ(helper.GetPageCount(), 2);
    EXPECT_EQ(helper.Elements[6]->Parent(), helper.Page[1]);  // 6 lines per page
    EXPECT_EQ(helper.GetElement(1, 0, 0), helper.Elements[6]);
    EXPECT_EQ(helper.Elements[5]->localPosition.y, -300.f);
    EXPECT_EQ(helper.Page[1]->Name(), "Page1");
    EXPECT_EQ(helper.Page[1]->localPosition.x, 60.f);  // one grid cell per page
    // Index 12 lies past the eight elements, and the lookup throws instead of returning null.
    EXPECT_THROW(helper.GetElement(12), std::exception);

    // Removing moves the later elements up, across the page border, and drops an empty page.
    helper.RemoveElement(0);
    helper.RemoveElement(0);
    // Six elements are left, so the one added eighth is now index 5: renamed to match and moved
    // from page 1 to the last line of page 0.
    EXPECT_EQ(helper.GetPageCount(), 1);
    EXPECT_EQ(helper.Elements[5]->Name(), "item5");
    EXPECT_EQ(helper.Elements[5]->Parent(), helper.Page[0]);
    EXPECT_EQ(helper.Elements[5]->localPosition.y, -300.f);
}

TEST_F(ZRKGridHelperTest, AFlickGlidesOnAndTheContentSpringsBackInsideItsBounds) {
    ZRKGridHelper helper;
    helper.Init(mGrid, kElement, nullptr, nullptr, {0, 125}, 20, 1, {60, 60});  // top at the view's top
    helper.AddElement(20);                                                      // 1200 high in a 300 high view
    for (int i = 0; i < 5; ++i) {
        mScroll->Drag({0, 20});
        Frames(1);
    }
    mScroll->Press(false);
    float released = mScroll->Offset().y;
    Seconds(2.f);
    EXPECT_GT(mScroll->Offset().y, released + 20);  // momentum carried it on
    EXPECT_EQ(mScroll->Velocity(), 0.f);

    // Dragged past the top it follows at half speed and returns.
    mScroll->SetOffset({0, 0});
    // The first drag starts inside the bounds and counts in full, the second starts outside and
    // counts half: -100 - 50 = -150.
    mScroll->Drag({0, -100});
    mScroll->Drag({0, -100});
    EXPECT_NEAR(mScroll->Offset().y, -150.f, 0.01f);
    mScroll->Press(false);
    Seconds(2.f);
    EXPECT_NEAR(mScroll->Offset().y, 0.f, 1.f);
    EXPECT_FALSE(mScroll->IsMoving());
}

TEST_F(ZRKGridHelperTest, OnlyTheElementsOfThePageInViewTakeTaps) {
    mGrid->AddComponent<platform::CenterOnChild>();
    const Json tile = Json::parse(R"({"name":"E","components":[{"type":"Collider","w":50,"h":50}]})");
    ZRKGridHelper helper;
    helper.Init(mGrid, tile, nullptr, nullptr, {0, 0}, 2, 1, {60, 60});
    helper.AddElement(5);  // pages of 2, 2 and 1
    auto takingTaps = [&] {
        // One digit per element in list order, 1 where its collider is enabled, so a whole page
        // state compares as one string.
        std::string pages;
        for (auto* e : helper.Elements) pages += e->GetComponent<platform::Collider>()->Enabled() ? "1" : "0";
        return pages;
    };
    // Page 1 comes twice in a row to show that centring on the page already in view changes
    // nothing.
    for (auto [page, expected] : {std::pair{0, "11000"}, {2, "00001"}, {1, "00110"}, {1, "00110"}}) {
        helper.CenterOn(page, true);
        EXPECT_EQ(takingTaps(), expected) << "page " << page;
    }
    helper.AddElement();  // new elements take taps only on the page in view
    helper.CenterOn(1, true);
    EXPECT_EQ(takingTaps(), "001100");
}

}  // namespace
