#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A scene node: name, ordered children it owns, a local transform, an active flag and the
// components attached to it. World transforms are 2D affine; z only orders.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    uint64_t Id() const { return mId; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    // Hierarchy.
    Node* Parent() const { return mParent; }
    Node* AddChild(std::string name);
    // Moves this node under `parent` (nullptr = the scene root), at the end of its children.
    // keepWorld keeps the world position, rotation and scale; otherwise the local transform
    // is kept as it is.
    void SetParent(Node* parent, bool keepWorld = false);
    size_t ChildCount() const { return mChildren.size(); }
    Node* Child(size_t index) const { return index < mChildren.size() ? mChildren[index].get() : nullptr; }
    // Slash-separated path below this node ("Board/BtnOk"); nullptr when missing.
    Node* Find(std::string_view path) const;
    // First descendant with this name, depth-first.
    Node* FindDeep(std::string_view name) const;
    std::string Path() const;  // from the scene root, for messages
    bool IsAncestorOf(const Node* other) const;

    // Activity.
    bool ActiveSelf() const { return mActive; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // A dormant node stays active, drawn and laid out, but the behaviours of its subtree are
    // not updated (a scroll view's pages out of sight).
    bool DormantSelf() const { return mDormant; }
    void SetDormant(bool dormant);
    // Active in the hierarchy and under no dormant node (itself included): its behaviours run.
    bool UpdatesInHierarchy() const;

    // Transform.
    Vec3 localPosition{};
    Vec3 localEuler{};  // degrees; z rotates in the plane
    Vec3 localScale{1, 1, 1};
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    Vec2 WorldToLocal(Vec2 world) const;
    Vec2 LocalToWorld(Vec2 local) const;
    void ResetTransform();

    // Components.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) {
        if (!includeInactive && !mActive) return;
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : mChildren) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Destroys the node and its subtree at the end of the frame (it is hidden at once).
    void Destroy();
    bool Destroying() const { return mDestroying; }
    // Destroys a child now; for owners that know no task of it is running.
    void DestroyChildNow(Node* child);

private:
    void Attach(std::unique_ptr<Component> c);
    // Tells the components of the subtree that their activity may have changed.
    void ActivityChanged();
    std::unique_ptr<Node> Detach();

    uint64_t mId;
    std::string mName;
    Node* mParent = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    int mLayer = 0;
    bool mActive = true;
    bool mDormant = false;
    bool mDestroying = false;
};

}  // namespace platform
