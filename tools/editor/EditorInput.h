#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {
struct KeyEvent;
}

// A text field of the editor's panels: a click focuses it, typed text goes to the focused
// field, and its child "Text" label shows the value. The first key after focusing replaces
// the whole value, so a field is retyped without erasing it first.
class EditorInput : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    void Focus();
    bool Focused() const { return sFocused == this; }

    // "EditorInput" in templates, with its starting "text".
    static void RegisterTemplateType();
    // Routes the engine's typed text to the focused field; once per engine.
    static void Listen();

private:
    static void OnKey(const platform::KeyEvent& key);
    static void OnText(const std::string& text);
    void Show();

    std::string mText;
    bool mReplace = false;
    static inline EditorInput* sFocused = nullptr;
};
