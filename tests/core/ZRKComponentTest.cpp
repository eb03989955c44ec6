/*
 * Checks path lookup and depth-first traversal on a small tree: Root holds A and C, and A holds B.
 * A failed lookup gives null and leaves a log line.
 */
#include <gtest/gtest.h>

#include "core/ZRKComponent.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "tests/support/engine/EngineFixture.h"

namespace {
class ZRKComponentTest : public EngineFixture {};
}  // namespace

TEST_F(ZRKComponentTest, ChildLookupAndTraversal) {
    platform::Node* root = platform::Engine::Get().Scene()->AddChild("Root");
    root->AddChild("A")->AddChild("B");
    root->AddChild("C");
    EXPECT_EQ(ZRKComponent::ZRKGetChild(root, "A/B")->Name(), "B");
    EXPECT_EQ(ZRKComponent::ZRKGetChild(root, "A/X"), nullptr);
    EXPECT_TRUE(mLog.Contains("ZRKGetChild cant find child : A/X"));
    // B exists but carries no Panel, so the typed lookup fails too, with a wording that lacks the
    // space before the colon.
    EXPECT_EQ(ZRKComponent::ZRKGetChild<platform::Panel>(root, "A/B"), nullptr);
    EXPECT_TRUE(mLog.Contains("ZRKGetChild cant find child: A/B"));

    std::vector<std::string> seen;
    bool result = ZRKComponent::Traverse(root,
                                         [&](platform::Node* n, const platform::Args&) {
                                             seen.push_back(n->Name());
                                             return n->Name() != "B";
                                         },
                                         {});
    EXPECT_FALSE(result);
    // C is missing because false from B ends the whole walk, not just B's branch.
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "B"}));
}
