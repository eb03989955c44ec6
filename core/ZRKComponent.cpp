/*
 * Walks node trees depth first, handing each node to the callback before its children, and looks
 * up descendants by path with a log line when one is missing.
 */
#include "core/ZRKComponent.h"

void ZRKComponent::SetParent(platform::Node* node, platform::Node* parent, bool isReset) {
    node->SetParent(parent);
    if (isReset) ResetTransform(node);
}

void ZRKComponent::ResetTransform(platform::Node* node) { node->ResetTransform(); }

bool ZRKComponent::Traverse(platform::Node* node, const OnTraverseCallback& callback, const platform::Args& args) {
    if (!callback(node, args)) return false;
    return TraverseChild(node, callback, args);
}

bool ZRKComponent::TraverseChild(platform::Node* node, const OnTraverseCallback& callback, const platform::Args& args) {
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        platform::Node* child = node->Child(i);
        if (!callback(child, args)) return false;
        // A false from any depth is passed up through each level, so one refusal ends the whole
        // walk, not just that branch.
        if (!TraverseChild(child, callback, args)) return false;
    }
    return true;
}

platform::Node* ZRKComponent::ZRKGetChild(platform::Node* node, const std::string& path) {
    platform::Node* found = node ? node->Find(path) : nullptr;
    if (!found) ZRKTools::LogError("ZRKGetChild cant find child : {0}", path);
    return found;
}
