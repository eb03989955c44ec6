/*
 * Keeps the scene tree: a node owns its children and components and holds a plain pointer to its
 * parent. Changes to activity, dormancy or parent compare the state of the whole ancestor chain
 * before and after, and components are told only when it differs. World transforms are not cached
 * but multiplied up the parent chain on request, so writing a local field needs no follow-up call.
 * Destroy only marks and queues a node; the deletion itself runs through the destructor, which
 * reports to the engine while that still exists.
 */
#include "platform/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Engine.h"

namespace platform {
namespace {
// Atomic, so nodes made on different threads still get different ids.
std::atomic<uint64_t> gNextId{1};
}

Node::Node(std::string name) : mId(gNextId++), mName(std::move(name)) {}

Node::~Node() {
    // Children first, then own components (reverse attach order).
    mChildren.clear();
    // OnDestroy runs while the node's own components all still exist, so one can reach another;
    // the children are already gone.
    for (auto it = mComponents.rbegin(); it != mComponents.rend(); ++it) {
        (*it)->OnDestroy();
        if (Engine::Exists()) Engine::Get().ForgetComponent(it->get());
    }
    mComponents.clear();
    if (Engine::Exists()) Engine::Get().Input().Forget(this);
}

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->mParent = this;
    Node* raw = child.get();
    mChildren.push_back(std::move(child));
    return raw;
}

// Passes ownership to the caller: dropping the result deletes the node and its subtree.
std::unique_ptr<Node> Node::Detach() {
    if (!mParent) return nullptr;
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    mParent = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (!parent) parent = Engine::Get().Scene();
    // A move under itself or a descendant would cut the subtree off from the scene and make it own
    // itself.
    if (parent == mParent || parent == this || IsAncestorOf(parent)) return;
    // Read before Detach, because all three depend on the old chain of parents.
    Affine world = WorldMatrix();
    const bool wasActive = ActiveInHierarchy(), wasUpdating = UpdatesInHierarchy();
    std::unique_ptr<Node> self = Detach();
    if (!self) return;  // the scene root has no parent
    mParent = parent;
    parent->mChildren.push_back(std::move(self));
    mDormant = false;  // set by the place it leaves
    if (ActiveInHierarchy() != wasActive || UpdatesInHierarchy() != wasUpdating) ActivityChanged();
    if (!keepWorld) return;
    // The new local transform that gives the same world position, rotation and scale.
    Affine local = parent->WorldMatrix().Inverse() * world;
    // Under a parent at x = 100 with scale 2, a node at world x = 120 gets local x = 0.5 * 120 -
    // 50 = 10.
    localPosition = {local.tx, local.ty, localPosition.z};
    localEuler.z = std::atan2(local.b, local.a) * 180.f / 3.14159265358979f;
    localScale = {local.ScaleX(), local.ScaleY(), localScale.z};
}

// Empty parts are skipped, so "/A//B" equals "A/B" and an empty path gives this node. Each level
// takes the first child of that name and never goes back: if only a second "A" holds "B", "A/B" is
// not found.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : cur->mChildren)
            if (c->mName == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const {
    for (auto& c : mChildren) {
        if (c->mName == name) return c.get();
        if (Node* n = c->FindDeep(name)) return n;
    }
    return nullptr;
}

// Leaves out the scene root's name, so the result can be given to Find on the root; the root
// itself gives its own name.
std::string Node::Path() const {
    if (!mParent || !mParent->mParent) return mName;
    return mParent->Path() + "/" + mName;
}

// Strict: a node is not its own ancestor, hence SetParent's separate test for that.
bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->mParent : nullptr; p; p = p->mParent)
        if (p == this) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (mActive == active) return;
    const bool wasActive = ActiveInHierarchy();
    mActive = active;
    // Under an inactive parent the flag changes silently, since nothing below was running or
    // starts to.
    if (ActiveInHierarchy() != wasActive) ActivityChanged();
}

void Node::SetDormant(bool dormant) {
    if (mDormant == dormant) return;
    const bool wasUpdating = UpdatesInHierarchy();
    mDormant = dormant;
    if (UpdatesInHierarchy() != wasUpdating) ActivityChanged();
}

void Node::ActivityChanged() {
    for (auto& c : mComponents) c->OnActivityChanged();
    // A child switched off by its own flag is skipped: its subtree was off before and stays off.
    for (auto& child : mChildren)
        if (child->mActive) child->ActivityChanged();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->mParent)
        if (!n->mActive || n->mDestroying) return false;
    return true;
}

bool Node::UpdatesInHierarchy() const {
    for (const Node* n = this; n; n = n->mParent)
        if (!n->mActive || n->mDestroying || n->mDormant) return false;
    return true;
}

Affine Node::LocalMatrix() const { return Affine::Trs(localPosition.XY(), localEuler.z, {localScale.x, localScale.y}); }

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Parents multiply from the left, so a point goes through this node's transform first and the
    // outermost one last.
    for (const Node* p = mParent; p; p = p->mParent) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::WorldPosition() const {
    Affine m = WorldMatrix();
    return {m.tx, m.ty, localPosition.z};
}

void Node::SetWorldPosition(Vec3 world) {
    Vec2 local = mParent ? mParent->WorldToLocal(world.XY()) : world.XY();
    localPosition = {local.x, local.y, world.z};
}

Vec2 Node::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
Vec2 Node::LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }

void Node::ResetTransform() {
    localPosition = {};
    localEuler = {};
    localScale = {1, 1, 1};
}

// The node pointer is set before Awake, so Awake can use it. The raw pointer stays good even if
// Awake attaches more components and the vector moves. The activity call gives the component its
// starting state.
void Node::Attach(std::unique_ptr<Component> c) {
    c->mNode = this;
    Component* raw = c.get();
    mComponents.push_back(std::move(c));
    raw->Awake();
    raw->OnActivityChanged();
}

void Node::Destroy() {
    if (mDestroying) return;
    const bool wasActive = ActiveInHierarchy();
    // Marked before the notice, so components that ask already see the node as inactive; the mark
    // also keeps it from being queued twice.
    mDestroying = true;
    if (wasActive) ActivityChanged();
    Engine::Get().QueueDestroy(this);
}

void Node::DestroyChildNow(Node* child) {
    // Takes direct children only; a deeper descendant is left alone.
    if (!child || child->mParent != this) return;
    child->Detach();  // the returned owner deletes it here
}

}  // namespace platform
