#pragma once
#include <functional>
#include <string>
#include <typeinfo>

#include "core/ZRKTools.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Value.h"

using OnTraverseCallback = std::function<bool(platform::Node*, const platform::Args&)>;

// Base of the game's scene components: child lookup by path, get-or-add, traversal.
class ZRKComponent : public platform::Component {
public:
    // The game's own name for it, reserved spelling and all.
    platform::Node* _Transform() const { return GetNode(); }  // NOLINT(bugprone-reserved-identifier)

    template <typename T>
    T* ZRKAddComponent() {
        return GetNode()->AddComponent<T>();
    }
    template <typename T>
    static T* ZRKAddComponent(platform::Node* node) {
        return node->GetOrAddComponent<T>();
    }

    static void SetParent(platform::Node* node, platform::Node* parent, bool isReset);
    static void ResetTransform(platform::Node* node);

    static bool Traverse(platform::Node* node, const OnTraverseCallback& callback, const platform::Args& args);
    static bool TraverseChild(platform::Node* node, const OnTraverseCallback& callback, const platform::Args& args);
    bool Traverse(const OnTraverseCallback& callback, const platform::Args& args) {
        return Traverse(GetNode(), callback, args);
    }

    // The descendant node at a slash-separated path; logs and yields nothing when missing.
    static platform::Node* ZRKGetChild(platform::Node* node, const std::string& path);
    platform::Node* ZRKGetChild(const std::string& path) const { return ZRKGetChild(GetNode(), path); }

    // The component T of that descendant; logs and yields nothing when missing.
    template <typename T>
    static T* ZRKGetChild(platform::Node* node, const std::string& path) {
        platform::Node* found = ZRKGetChild(node, path);
        if (!found) return nullptr;
        T* c = found->GetComponent<T>();
        if (!c) ZRKTools::LogError("ZRKGetChild cant find child: {0}", path);
        return c;
    }
    template <typename T>
    T* ZRKGetChild(const std::string& path) const {
        return ZRKGetChild<T>(GetNode(), path);
    }
};
