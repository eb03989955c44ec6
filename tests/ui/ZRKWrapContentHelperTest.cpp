/*
 * Scrolls lists of up to hundreds of entries over a few recycled item nodes and checks that each
 * shown node has the right index, content and place. A test calls Build for the view, then an Init
 * variant for the pool, then UpdateCount for the data; after that it moves the view by offset,
 * flick or wheel. The fill callback notes what each node was last asked to show, and
 * ExpectConsistent compares those notes with the geometry. The last test uses the wrap component
 * alone, created from a template without the helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/ZRKUIWrapContent.h"
#include "ui/ZRKWrapContentHelper.h"

namespace {

using platform::PointerEvent;
using platform::Vec2;
using Json = ZRKWrapContentHelper::Json;

// Five rows fill the height and four columns the width, so the pools of 8 rows or 6 columns leave
// some lines to recycle outside the view.
constexpr float kViewW = 400, kViewH = 500, kItem = 100;

// A 400 x 500 view whose list starts at its top-left corner; the fill callback records what
// each item object was last asked to show.
class ZRKWrapContentHelperTest : public EngineFixture {
protected:
    void Build(platform::ScrollView::Movement movement) {
        mView = platform::Engine::Get().Scene()->AddChild("View");
        auto* p = mView->AddComponent<platform::Panel>();
        p->clipWidth = kViewW;
        p->clipHeight = kViewH;
        // The collider covers the whole view, so that a press anywhere in it can reach the list.
        auto* c = mView->AddComponent<platform::Collider>();
        c->width = kViewW;
        c->height = kViewH;
        mScroll = mView->AddComponent<platform::ScrollView>();
        mScroll->movement = movement;
        platform::Node* wrapNode = mView->AddChild("Wrap");
        bool vertical = movement == platform::ScrollView::Movement::Vertical;
        // The list grows down or right from this node: the vertical one starts at the middle of
        // the top edge, the horizontal one at the top-left corner.
        wrapNode->localPosition =
            vertical ? platform::Vec3{0, kViewH / 2, 0} : platform::Vec3{-kViewW / 2, kViewH / 2, 0};
        mWrap = wrapNode->AddComponent<ZRKUIWrapContent>();
    }

    // For a vertical list row is the number of pooled lines and col the items in each; a
    // horizontal list swaps the roles, so 2 x 6 means six columns of two. The movement set in
    // Build decides which applies.
    void InitList(int row, int col, Vec2 size, bool loop = false) {
        auto fill = [this](platform::Node* go, int index) {
            mShown[go] = index;
            ++mFills;
        };
        auto click = [this](platform::Node*, int index) { mClicked = index; };
        if (loop)
            mHelper.InitWithLoop(row, col, size, {}, mWrap, kItemTemplate, click, nullptr, fill);
        else
            mHelper.Init(row, col, size, {}, mWrap, kItemTemplate, click, nullptr, fill);
    }

    // Counts all nodes below n, not n itself. An unchanged total after scrolling shows that nodes
    // were reused.
    int Descendants(platform::Node* n) {
        int count = 0;
        for (size_t i = 0; i < n->ChildCount(); ++i) count += 1 + Descendants(n->Child(i));
        return count;
    }

    // Items whose own flag is on but whose line is hidden are left out, since the whole hierarchy
    // is asked.
    std::vector<platform::Node*> ActiveItems() {
        std::vector<platform::Node*> out;
        for (platform::Node* line : mHelper.mWrapChild)
            for (size_t i = 0; i < line->ChildCount(); ++i)
                if (line->Child(i)->ActiveInHierarchy()) out.push_back(line->Child(i));
        return out;
    }

    // Every shown item sits where its data index belongs in the whole list and was last filled
    // with that index; the indices in view are all shown.
    void ExpectConsistent(int count, int perLine) {
        bool vertical = mScroll->movement == platform::ScrollView::Movement::Vertical;
        std::set<int> shown;
        for (platform::Node* item : ActiveItems()) {
            int index = mHelper.GetGridIndex(item);
            // A failed ASSERT returns from this helper only; the calling test runs on.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, count);
            EXPECT_EQ(mShown[item], index);
            // Subtracting the offset turns the place in the view into a place in the list, which
            // does not change with scrolling.
            Vec2 p = mView->WorldToLocal(item->LocalToWorld({0, 0})) - mScroll->Offset();
            float along = vertical ? kViewH / 2 - p.y : p.x + kViewW / 2;
            EXPECT_NEAR(along, kItem * static_cast<float>(index / perLine) + kItem / 2, 0.01f) << "index " << index;
            shown.insert(index);
        }
        // Scrolling forward raises the offset in a vertical list and lowers it in a horizontal
        // one, hence the sign.
        float scrolled = vertical ? mScroll->Offset().y : -mScroll->Offset().x;
        // Rounded up so that a part-filled line counts: 601 entries at two per line make 301.
        int lines = (count + perLine - 1) / perLine;
        int first = std::max(0, static_cast<int>(std::floor(scrolled / kItem)));
        // The -1 leaves out a line that only touches the far edge: at offset 0 the last line asked
        // for is 4, not 5. The limit to lines - 1 covers views past the end.
        int last =
            std::min(lines - 1, static_cast<int>(std::floor((scrolled + (vertical ? kViewH : kViewW) - 1) / kItem)));
        for (int line = first; line <= last; ++line)
            for (int j = 0; j < perLine && line * perLine + j < count; ++j)
                EXPECT_TRUE(shown.contains(line * perLine + j)) << "line " << line << " not shown";
    }

    // Presses at the view's centre and moves dy further each frame, so the view has a speed when
    // it is released. A positive dy pushes the content up and raises the offset.
    void Flick(float dy, int frames) {
        auto& input = platform::Engine::Get().Input();
        input.Queue({PointerEvent::Type::Press, {0, 0}});
        for (int i = 1; i <= frames; ++i) {
            input.Queue({PointerEvent::Type::Move, {0, dy * static_cast<float>(i)}});
            Frames(1);
        }
        // Released where the last move ended, so the release adds no jump.
        input.Queue({PointerEvent::Type::Release, {0, dy * static_cast<float>(frames)}});
        Frames(1);
    }

    const Json kItemTemplate = Json::parse(
        R"({"name":"I","components":[{"type":"Sprite","w":96,"h":96},{"type":"Collider","w":100,"h":100}]})");
    platform::Node* mView = nullptr;
    platform::ScrollView* mScroll = nullptr;
    ZRKUIWrapContent* mWrap = nullptr;
    ZRKWrapContentHelper mHelper;
    std::map<platform::Node*, int> mShown;
    int mFills = 0;
    // -1 stands for no click yet, as 0 is a real index.
    int mClicked = -1;
};

TEST_F(ZRKWrapContentHelperTest, AShortListHidesTheItemsItHasNoDataFor) {
    Build(platform::ScrollView::Movement::Vertical);
    InitList(8, 1, {kViewW, kItem});
    mHelper.UpdateCount(3);
    EXPECT_EQ(mHelper.GetCurObjs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ActiveItems().size(), 3u);
    EXPECT_EQ(mHelper.GetObjByIndex(5), nullptr);
    ExpectConsistent(3, 1);

    // Pulled down, the list springs back to its top.
    Flick(-40, 4);
    Seconds(2);
    EXPECT_NEAR(mScroll->Offset().y, 0, 1);

    // Unused rows leave the list and come back when the data grows.
    EXPECT_TRUE(mHelper.AdjustItemCount(true));
    EXPECT_EQ(mWrap->GetNode()->ChildCount(), 3u);
    mHelper.UpdateCount(20);
    EXPECT_TRUE(mHelper.AdjustItemCount(true));
    EXPECT_EQ(mWrap->GetNode()->ChildCount(), 8u);
    // All eight rows are back and in use, so a second call finds nothing to do and returns false.
    EXPECT_FALSE(mHelper.AdjustItemCount(true));
    ExpectConsistent(20, 1);
}

TEST_F(ZRKWrapContentHelperTest, HundredsOfEntriesScrollOnAHandfulOfRecycledItems) {
    Build(platform::ScrollView::Movement::Vertical);
    InitList(8, 2, {kViewW / 2, kItem});
    mHelper.UpdateCount(601);  // 301 rows, the last one half full
    // Taken once the pool is filled; the same count is expected after all the scrolling.
    int nodes = Descendants(mView);
    ExpectConsistent(601, 2);

    // Jumps in both directions, further than the whole list of items in one frame.
    for (float y : {1234.f, 25000.f, 3000.f, 30050.f, 0.f, 17777.f}) {
        mScroll->SetOffset({0, y});
        // No frame runs in between: the rows have to be in place as soon as SetOffset returns.
        ExpectConsistent(601, 2);
    }

    // Flicks with momentum, down and then back up, checked frame by frame.
    mScroll->SetOffset({0, 15000});
    Flick(150, 8);
    float released = mScroll->Offset().y;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        ExpectConsistent(601, 2);
    }
    EXPECT_GT(mScroll->Offset().y, released + 500);  // it glided on
    Flick(-150, 8);
    Seconds(3);
    ExpectConsistent(601, 2);
    EXPECT_FALSE(mScroll->IsMoving());

    // The wheel scrolls too.
    float before = mScroll->Offset().y;
    platform::Engine::Get().Input().Queue({PointerEvent::Type::Wheel, {0, 0}, 0, -3});
    Seconds(1);
    EXPECT_GT(mScroll->Offset().y, before + 200);
    ExpectConsistent(601, 2);

    // Past the end the view springs back so the last row ends at the bottom.
    mScroll->SetOffset({0, 301 * kItem});
    Seconds(3);
    EXPECT_NEAR(mScroll->Offset().y, 301 * kItem - kViewH, 1);
    ExpectConsistent(601, 2);
    ASSERT_NE(mHelper.GetObjByIndex(600), nullptr);
    // Index 600 is the first item of row 300. The second would be 601, which has no data, so it is
    // hidden on its own while its row stays.
    EXPECT_FALSE(mHelper.GetObjByIndex(600)->Parent()->Child(1)->ActiveSelf());  // the half row

    EXPECT_EQ(Descendants(mView), nodes);  // nothing was made or destroyed
}

TEST_F(ZRKWrapContentHelperTest, AClickReportsTheIndexTheItemShowsNow) {
    Build(platform::ScrollView::Movement::Vertical);
    InitList(8, 1, {kViewW, kItem});
    mHelper.UpdateCount(200);
    mScroll->SetOffset({0, 4210});  // row 42 at the top, 10 units above the view
    auto& input = platform::Engine::Get().Input();
    // 150 below the top of the view is 4210 + 150 = 4360 in the list, which falls in row 43.
    input.Queue({PointerEvent::Type::Press, {0, kViewH / 2 - 150}});  // the second row in view
    input.Queue({PointerEvent::Type::Release, {0, kViewH / 2 - 150}});
    Frames(1);
    EXPECT_EQ(mClicked, 43);
}

TEST_F(ZRKWrapContentHelperTest, TheFirstShowingOfAnEarlyIndexOnlyInitialises) {
    Build(platform::ScrollView::Movement::Vertical);
    std::vector<int> inits, fills;
    // The last two callbacks are fill and initialise, in that order.
    mHelper.Init(
        8, 1, {kViewW, kItem}, {}, mWrap, kItemTemplate, nullptr, nullptr,
        [&](platform::Node*, int i) { fills.push_back(i); }, [&](platform::Node*, int i) { inits.push_back(i); });
    mHelper.UpdateCount(50);
    // The eight pooled rows show indices 0 to 7 for the first time, and for these the initialise
    // callback runs in place of fill.
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(fills.empty());
    // Row 20 is far enough away for all eight rows to take new indices; coming back, index 0 goes
    // to fill because it was initialised before.
    mScroll->SetOffset({0, 2000});
    mScroll->SetOffset({0, 0});
    EXPECT_EQ(inits.size(), 8u);
    EXPECT_TRUE(std::find(fills.begin(), fills.end(), 0) != fills.end());
}

TEST_F(ZRKWrapContentHelperTest, AHorizontalListRecyclesColumnsBothWays) {
    Build(platform::ScrollView::Movement::Horizontal);
    InitList(2, 6, {kItem, kViewH / 2});
    mHelper.UpdateCount(99);
    // 99 entries make 50 columns, 5000 long with 4600 to scroll. -4800 is therefore 200 past the
    // end, and the last jump returns to the start.
    for (float x : {-2000.f, -4500.f, -300.f, -4800.f, 0.f}) {
        mScroll->SetOffset({x, mScroll->Offset().y});
        ExpectConsistent(99, 2);
    }
    // The rows of a column read from the top.
    platform::Node* first = mHelper.GetObjByIndex(0);
    platform::Node* second = mHelper.GetObjByIndex(1);
    ASSERT_TRUE(first && second);
    // Within a column the index grows downwards, and y points up.
    EXPECT_GT(first->WorldPosition().y, second->WorldPosition().y);
}

TEST_F(ZRKWrapContentHelperTest, AnEndlessListRunsOnPastBothEnds) {
    Build(platform::ScrollView::Movement::Vertical);
    InitList(8, 1, {kViewW, kItem}, true);
    // Five entries on eight rows, so some data has to appear more than once.
    mHelper.UpdateCount(5);
    mScroll->SetOffset({0, -kItem});  // one row above the first
    Seconds(1);
    EXPECT_NEAR(mScroll->Offset().y, -kItem, 0.01f);  // no spring in an endless list
    std::map<int, int> byLine;                        // line from the top of the list (-1 = above it) to data index
    for (platform::Node* item : ActiveItems()) {
        Vec2 p = mView->WorldToLocal(item->LocalToWorld({0, 0})) - mScroll->Offset();
        // The first row's centre is half an item below the top edge. Rounding to the nearest row
        // keeps small float errors from moving an item to its neighbour.
        byLine[static_cast<int>(std::lround((kViewH / 2 - kItem / 2 - p.y) / kItem))] = mHelper.GetGridIndex(item);
    }
    EXPECT_EQ(byLine[-1], 4);
    EXPECT_EQ(byLine[0], 0);
    EXPECT_EQ(byLine[5], 0);
}

TEST_F(ZRKWrapContentHelperTest, TheScrollBarFollowsTheListAndShrinksPastItsEnds) {
    Build(platform::ScrollView::Movement::Vertical);
    platform::Node* barNode = platform::Engine::Get().Scene()->AddChild("Bar");
    barNode->AddComponent<platform::Widget>()->height = 400;
    barNode->AddChild("Thumb")->AddComponent<platform::Widget>();
    auto* bar = barNode->AddComponent<platform::ScrollBar>();
    // Set before the list takes the bar over; this is the size the bar returns to when the list is
    // inside its bounds.
    bar->SetBarSize(0.25f);
    mHelper.InitWithScrollBar(8, 1, {kViewW, kItem}, {}, mWrap, kItemTemplate, nullptr, nullptr, nullptr, nullptr, bar);

    mHelper.UpdateCount(4);  // fits the view
    // 400 units of rows in a view of 500 leave nothing to scroll, so the bar is hidden.
    EXPECT_FALSE(barNode->ActiveSelf());
    mHelper.UpdateCount(25);  // 2500 long, 2000 to scroll
    EXPECT_TRUE(barNode->ActiveSelf());
    EXPECT_EQ(bar->Value(), 0.f);
    mScroll->SetOffset({0, 1000});
    // 1000 of 2000 is half way, which puts the thumb in the middle of its track at y = 0.
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(barNode->Find("Thumb")->localPosition.y, 0, 1e-3f);
    mScroll->SetOffset({0, -250});  // pulled half a view past the top
    EXPECT_EQ(bar->Value(), 0.f);
    // The bar loses the share of the view that was pulled open: 250 of 500 is half, so 0.25
    // becomes 0.125.
    EXPECT_NEAR(bar->BarSize(), 0.125f, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(bar->BarSize(), 0.25f, 1e-3f);
}

}  // namespace

namespace {

// The list component alone, as a template lays it out: it takes its rows on its first frame and
// hides those the view cannot show.
TEST_F(EngineFixture, AWrapContentFromATemplateWrapsAndCullsItsOwnRows) {
    Json rows = Json::array();
    for (int i = 0; i < 6; ++i)
        rows.push_back(
            {{"name", "R" + std::to_string(i)}, {"components", {{{"type", "Sprite"}, {"w", 100}, {"h", 100}}}}});
    // The wrap node sits at the top edge of the 300 high view. Indices run downwards from 0 to
    // -49, which makes 50 rows for the six nodes to take in turn.
    Json tmpl = {
        {"name", "View"},
        {"components", {{{"type", "Panel"}, {"clipW", 400}, {"clipH", 300}}, {{"type", "ScrollView"}}}},
        {"children",
         {{{"name", "Wrap"},
           {"pos", {0, 150}},
           {"components", {{{"type", "ZRKUIWrapContent"}, {"itemSize", 100}, {"minIndex", -49}, {"maxIndex", 0}}}},
           {"children", rows}}}}};
    auto& engine = platform::Engine::Get();
    platform::Node* view = engine.GetResources().Instantiate(tmpl, engine.Scene());
    auto* wrap = view->Find("Wrap")->GetComponent<ZRKUIWrapContent>();
    ASSERT_NE(wrap, nullptr);
    std::map<platform::Node*, int> real;
    // Set before the first frame, when the component collects its rows. The callback's last
    // argument is the data index, zero or negative here.
    wrap->onInitializeItem = [&](platform::Node* row, int, int realIndex) { real[row] = realIndex; };
    Frames(1);
    ASSERT_EQ(wrap->GetWrapChild().size(), 6u);
    std::vector<bool> active;
    for (platform::Node* row : wrap->GetWrapChild()) active.push_back(row->ActiveSelf());
    // Rows 0 to 2 fill the view and row 3 is kept as margin, so the last two are hidden.
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, true, false, false}));

    view->GetComponent<platform::ScrollView>()->SetOffset({0, 2000});  // rows 20 .. 22 in view
    std::set<int> shown;
    // Negated to turn the downward indices into row numbers; hidden rows are skipped because they
    // may hold any index.
    for (platform::Node* row : wrap->GetWrapChild())
        if (row->ActiveSelf()) shown.insert(-real[row]);
    EXPECT_EQ(shown, (std::set<int>{20, 21, 22, 23}));  // one row of margin below
}

}  // namespace
