/*
 * Keeps at most one field focused through a shared pointer and sends the engine's text and key
 * events to that field. Focusing moves the pointer and arms replacement, and the next text or
 * erase uses that up. Each change ends in Show(), which rewrites the label and adds a "|" cursor
 * while the field is focused.
 */
#include "tools/editor/EditorInput.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"

void EditorInput::Awake() {
    GetNode()->GetOrAddComponent<platform::EventListener>()->onClick.push_back([this] { Focus(); });
}

void EditorInput::OnDestroy() {
    // Without this the static handlers would go on writing to a destroyed field.
    if (sFocused == this) sFocused = nullptr;
}

void EditorInput::SetText(std::string text) {
    mText = std::move(text);
    mReplace = false;
    Show();
}

void EditorInput::Focus() {
    EditorInput* old = sFocused;
    sFocused = this;
    mReplace = true;
    // The pointer has already moved, so the old field redraws without its cursor.
    if (old && old != this) old->Show();
    Show();
}

void EditorInput::Show() {
    platform::Node* text = GetNode()->Find("Text");
    if (auto* label = text ? text->GetComponent<platform::Label>() : nullptr)
        label->text = Focused() ? mText + "|" : mText;
}

void EditorInput::OnText(const std::string& text) {
    EditorInput* field = sFocused;
    if (!field) return;
    if (field->mReplace) field->mText.clear();
    field->mText += text;
    field->mReplace = false;
    field->Show();
}

void EditorInput::OnKey(const platform::KeyEvent& key) {
    EditorInput* field = sFocused;
    if (!field || !key.down || key.key != platform::KeyEvent::Key::Erase) return;
    if (field->mReplace) {
        field->mText.clear();
    } else {
        // One character, not one byte, of UTF-8.
        while (!field->mText.empty() && (static_cast<unsigned char>(field->mText.back()) & 0xC0) == 0x80)
            field->mText.pop_back();
        // The loop above strips only continuation bytes; this removes the lead byte, so "aé"
        // becomes "a".
        if (!field->mText.empty()) field->mText.pop_back();
    }
    field->mReplace = false;
    field->Show();
}

void EditorInput::Listen() {
    // Handlers are appended, so a second call on one engine would enter typed text twice.
    platform::Engine::Get().Input().onKey.push_back(OnKey);
    platform::Engine::Get().Input().onText.push_back(OnText);
}

void EditorInput::RegisterTemplateType() {
    platform::Resources::RegisterComponent("EditorInput", [](platform::Node* n, const platform::Resources::Json& j) {
        n->AddComponent<EditorInput>()->SetText(j.value("text", std::string()));
    });
}
