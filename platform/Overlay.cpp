/*
 * Puts a template under the scene root and reaches into it by path to set texts, visibility and
 * click handlers. When the template failed to load or a path matches nothing, these calls do
 * nothing.
 */
#include "platform/Overlay.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace platform {

Overlay::Overlay(const std::string& templateName) {
    Engine& engine = Engine::Get();
    mRoot = engine.GetResources().Instantiate(templateName, engine.Scene());
    if (!mRoot) return;
    // Adding keeps the panels' order among themselves: depths 1 and 5 become 10001 and 10005.
    for (Panel* panel : mRoot->GetComponentsInChildren<Panel>()) panel->depth += DEPTH;
}

Overlay::~Overlay() {
    // Destroy queues the node with the engine, so it needs one that still exists.
    if (mRoot && Engine::Exists()) mRoot->Destroy();
}

Node* Overlay::Child(const std::string& path) const { return mRoot ? mRoot->Find(path) : nullptr; }

void Overlay::SetText(const std::string& path, const std::string& text) const {
    if (Node* n = Child(path))
        if (auto* label = n->GetComponent<Label>()) label->text = text;
}

void Overlay::SetActive(const std::string& path, bool active) const {
    if (Node* n = Child(path)) n->SetActive(active);
}

void Overlay::OnClick(const std::string& path, std::function<void()> onClick) const {
    if (Node* n = Child(path)) n->GetOrAddComponent<EventListener>()->onClick.push_back(std::move(onClick));
}

}  // namespace platform
