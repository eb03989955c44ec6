#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "tests/support/engine/EngineFixture.h"

using namespace platform;

namespace {

// Logs its name on every update and runs `onUpdate` once, if set.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void Update(float) override {
        mLog.push_back(mName);
        if (auto f = std::exchange(onUpdate, {})) f();
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

class BehaviourListTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mRoot = Engine::Get().Scene()->AddChild("Root");
    }
    Probe* Add(Node* node, const std::string& name) { return node->AddComponent<Probe>(mUpdated, name); }
    std::vector<std::string> Frame() {
        mUpdated.clear();
        Frames(1);
        return mUpdated;
    }
    Node* mRoot = nullptr;
    std::vector<std::string> mUpdated;
};

using Names = std::vector<std::string>;

TEST_F(BehaviourListTest, OnlyEnabledBehavioursActiveInTheHierarchyUpdateInCreationOrder) {
    Node* a = mRoot->AddChild("A");
    Node* b = a->AddChild("B");
    Node* c = mRoot->AddChild("C");
    Probe* pb = Add(b, "b");
    Add(c, "c");
    Add(a, "a");
    EXPECT_EQ(Frame(), (Names{"b", "c", "a"}));

    a->SetActive(false);  // takes b with it
    EXPECT_EQ(Frame(), (Names{"c"}));
    b->SetParent(c);  // now under an active parent
    EXPECT_EQ(Frame(), (Names{"b", "c"}));
    b->SetParent(a);
    a->SetActive(true);
    pb->SetEnabled(false);
    EXPECT_EQ(Frame(), (Names{"c", "a"}));
    pb->SetEnabled(true);
    c->Destroy();
    EXPECT_EQ(Frame(), (Names{"b", "a"}));
    EXPECT_EQ(Frame(), (Names{"b", "a"}));  // c is gone
    EXPECT_EQ(Engine::Get().ActiveBehaviourCount(), 2u);
}

TEST_F(BehaviourListTest, ChangesDuringTheFrameTakeEffectAtOnceAndNewBehavioursWaitAFrame) {
    Node* a = mRoot->AddChild("A");
    Node* b = mRoot->AddChild("B");
    Node* c = mRoot->AddChild("C");
    Probe* pa = Add(a, "a");
    Probe* pb = Add(b, "b");
    Add(c, "c");
    b->SetActive(false);
    pa->onUpdate = [&] {
        b->SetActive(true);              // later in the order: updated this frame
        mRoot->DestroyChildNow(c);       // removed while the walk is before it
        Add(mRoot->AddChild("D"), "d");  // created now: from the next frame on
    };
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    pb->onUpdate = [&] { a->SetActive(false); };  // behind the walk: from the next frame on
    EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
    EXPECT_EQ(Frame(), (Names{"b", "d"}));
}

TEST_F(BehaviourListTest, ABehaviourDestroyingItselfInItsUpdateDoesNotSkipTheNext) {
    Node* a = mRoot->AddChild("A");
    Probe* pa = Add(a, "a");
    Add(mRoot->AddChild("B"), "b");
    pa->onUpdate = [&] { mRoot->DestroyChildNow(a); };
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    EXPECT_EQ(Frame(), (Names{"b"}));
}

TEST_F(BehaviourListTest, DormantNodesRestAndOneWokenBehindTheWalkStillRunsThatFrameOnce) {
    Node* a = mRoot->AddChild("A");
    Node* b = mRoot->AddChild("B");
    Probe* pa = Add(a->AddChild("A1"), "a");
    Probe* pb = Add(b, "b");
    a->SetDormant(true);
    EXPECT_EQ(Frame(), (Names{"b"}));
    EXPECT_TRUE(a->ActiveInHierarchy());

    pb->onUpdate = [&] { a->SetDormant(false); };  // behind the walk: after it
    EXPECT_EQ(Frame(), (Names{"b", "a"}));
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    pb->onUpdate = [&] {  // out and in again after it ran: not twice
        a->SetDormant(true);
        a->SetDormant(false);
    };
    EXPECT_EQ(Frame(), (Names{"a", "b"}));

    // Woken by one updated after the walk, a behaviour created in this frame still waits.
    Node* d = mRoot->AddChild("D");
    d->SetDormant(true);
    a->SetDormant(true);
    pb->onUpdate = [&] {
        Add(d, "new in the dark");
        Add(mRoot->AddChild("E"), "new");
        a->SetDormant(false);
    };
    pa->onUpdate = [&] { d->SetDormant(false); };
    EXPECT_EQ(Frame(), (Names{"b", "a"}));
    EXPECT_EQ(Frame(), (Names{"a", "b", "new in the dark", "new"}));

    // Dormancy stays with the place: moved elsewhere, the node wakes.
    a->SetDormant(true);
    a->SetParent(b);
    EXPECT_EQ(Frame(), (Names{"a", "b", "new in the dark", "new"}));
}

}  // namespace
