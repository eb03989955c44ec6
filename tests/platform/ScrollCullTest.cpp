/*
 * Checks that pages scrolled out of a clipped view are neither drawn nor updated, and that they
 * come back in the very frame they show. The content node is moved directly, by a flick or by an
 * offset, and Drawn then builds a fresh draw list to see which pages are left. Ticker counts
 * updates, which tells a resting tile from one that is merely not drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/EngineFixture.h"

using namespace platform;

namespace {

// A horizontal pager 300 wide showing one of four 300-wide pages, each with one sprite.
class ScrollCullTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Node* view = Engine::Get().Scene()->AddChild("View");
        auto* panel = view->AddComponent<Panel>();
        panel->clipWidth = 300, panel->clipHeight = 200;
        mView = view->AddComponent<ScrollView>();
        mView->movement = ScrollView::Movement::Horizontal;
        mContent = view->AddChild("Content");
        for (int i = 0; i < 4; ++i) {
            Node* page = mContent->AddChild("Page" + std::to_string(i));
            page->localPosition.x = 300.f * i;
            // The clip spans -150 to 150 and the sprites are 280 wide, so a page at rest leaves a
            // gap of 10 on each side and Page1 begins at 160, clearly outside.
            page->AddComponent<Sprite>()->width = 280;
        }
    }
    // The pages whose sprites the frame would draw.
    std::set<std::string> Drawn() {
        DrawList list;
        list.Build(Engine::Get().Scene());
        std::set<std::string> names;
        for (const DrawItem& item : list.Items()) names.insert(item.sprite->GetNode()->Name());
        return names;
    }
    ScrollView* mView = nullptr;
    Node* mContent = nullptr;
};

using Names = std::set<std::string>;

class Ticker : public Behaviour {
public:
    void Update(float) override { ++updates; }
    int updates = 0;
};

TEST_F(ScrollCullTest, PagesOutsideTheClipAreNotWalked) {
    EXPECT_EQ(Drawn(), (Names{"Page0"}));
    mContent->localPosition.x = -150;  // half of each of two pages
    EXPECT_EQ(Drawn(), (Names{"Page0", "Page1"}));
    mContent->localPosition.x = -900;
    EXPECT_EQ(Drawn(), (Names{"Page3"}));
    // At a quarter of the size the pages are centred at -110, -35, 40 and 115 with a half width of
    // 35, so together they span -145 to 150.
    mContent->localScale = {0.25f, 0.25f, 1};  // zoomed out, everything fits
    mContent->localPosition.x = -110;
    EXPECT_EQ(Drawn(), (Names{"Page0", "Page1", "Page2", "Page3"}));
}

TEST_F(ScrollCullTest, ContentLaidOutAgainIsCulledWhereItIsNow) {
    EXPECT_EQ(Drawn(), (Names{"Page0"}));
    // The first and last page change places without the view being told, so bounds measured for
    // the draw above no longer hold until they are invalidated.
    mContent->Child(0)->localPosition.x = 900;
    mContent->Child(3)->localPosition.x = 0;
    mView->InvalidateBounds();  // as layouts do
    EXPECT_EQ(Drawn(), (Names{"Page3"}));
}

TEST_F(ScrollCullTest, TilesOfPagesOutOfSightRestAndRunFromTheFrameTheirPageShows) {
    std::vector<Ticker*> tiles;
    for (size_t i = 0; i < 4; ++i) tiles.push_back(mContent->Child(i)->AddChild("Tile")->AddComponent<Ticker>());
    Frames(2);
    EXPECT_EQ(tiles[0]->updates, 2);
    EXPECT_EQ(tiles[1]->updates, 0);

    // A small flick: Page1 stays out while held and comes in on the glide after the release.
    mView->Drag({-5, 0});
    Frames(1);
    mView->Press(false);
    bool shown = false;
    for (int frame = 0; frame < 60 && !shown; ++frame) {
        const int before = tiles[1]->updates;
        Frames(1);
        shown = Drawn().count("Page1") > 0;
        // Until the page shows, its tile must stay at 0; in the frame it first shows, the tile
        // must have updated exactly once, so it is never drawn before it has run.
        EXPECT_EQ(tiles[1]->updates, shown ? before + 1 : 0) << "frame " << frame;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(tiles[2]->updates + tiles[3]->updates, 0);

    // Back on Page0, Page1 rests again.
    mView->SetOffset({0, 0});
    // Page1 has run by now, so the counts are compared with these values and not with 0.
    const int first = tiles[0]->updates, second = tiles[1]->updates;
    Frames(2);
    EXPECT_EQ(tiles[0]->updates, first + 2);
    EXPECT_EQ(tiles[1]->updates, second);
}

}  // namespace
