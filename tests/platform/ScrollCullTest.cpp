#include <gtest/gtest.h>

#include <set>
#include <string>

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

TEST_F(ScrollCullTest, PagesOutsideTheClipAreNotWalked) {
    EXPECT_EQ(Drawn(), (Names{"Page0"}));
    mContent->localPosition.x = -150;  // half of each of two pages
    EXPECT_EQ(Drawn(), (Names{"Page0", "Page1"}));
    mContent->localPosition.x = -900;
    EXPECT_EQ(Drawn(), (Names{"Page3"}));
    mContent->localScale = {0.25f, 0.25f, 1};  // zoomed out, everything fits
    mContent->localPosition.x = -110;
    EXPECT_EQ(Drawn(), (Names{"Page0", "Page1", "Page2", "Page3"}));
}

TEST_F(ScrollCullTest, ContentLaidOutAgainIsCulledWhereItIsNow) {
    EXPECT_EQ(Drawn(), (Names{"Page0"}));
    mContent->Child(0)->localPosition.x = 900;
    mContent->Child(3)->localPosition.x = 0;
    mView->InvalidateBounds();  // as layouts do
    EXPECT_EQ(Drawn(), (Names{"Page3"}));
}

}  // namespace
