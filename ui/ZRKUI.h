#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "core/ZRKComponent.h"
#include "platform/Value.h"
#include "platform/ui/EventListener.h"
#include "ui/BoundMethod.h"
#include "ui/UIRole.h"
#include "ui/ZRKUIManager.h"

// Base of every screen. A screen's name is its class name without "ZRKUI".
// Methods other code may call by name (CallUIMethod, button handlers) are listed in the
// screen's method table with ExposeMethod.
class ZRKUI : public ZRKComponent {
public:
    using Method = std::function<void(const platform::Args&)>;

    std::string mUIName;

    virtual void OnInit() {}
    virtual void OnUnInit() {}
    virtual void OnOpen(const platform::Args& args) { (void)args; }
    virtual void OnClose() {}
    virtual UIRole Role() const { return UIRole::eBoard; }
    // The back key while this is the top screen (see BackRule): a board closes itself.
    virtual void OnBack() { Close(); }

    // Runs a method of the table; false when there is none of that name.
    bool InvokeMethod(const std::string& name, const platform::Args& args);

    void Open(const std::string& uiName, const platform::Args& args = {});
    void Close(const std::string& uiName = "");
    bool IsOpen(const std::string& uiName) const;
    template <typename T>
    void Open(const platform::Args& args = {}) {
        ZRKUIManager::Inst().OpenUI<T>(args);
    }
    template <typename T>
    void Close() {
        ZRKUIManager::Inst().CloseUI<T>();
    }
    template <typename T>
    bool IsOpen() const {
        return ZRKUIManager::Inst().IsOpen<T>();
    }

    // Button handlers that run after the button's click animation.
    void AddOnClickWithAnimation(platform::Node* go, const std::string& clickFunName, const platform::Args& args = {});
    void AddOnClickWithAnimationAndSound(platform::Node* go, const std::string& clickFunName,
                                         const std::string& soundName, const platform::Args& args = {});
    void DelOnClickWithAnimation(platform::Node* go);
    // Plain listeners, at the touch itself: methods of this screen, taken off again by naming
    // the same method. Taking off one that is not there does nothing.
    template <typename S>
    void AddOnClick(platform::Node* go, void (S::*callBack)(), const std::string& sound = "") {
        Bind(callBack).AddTo(ListenerOf(go)->onClick);
        if (!sound.empty()) AddSound(go, sound, false);
    }
    // Silences the node's click sound too.
    template <typename S>
    void DelOnClick(platform::Node* go, void (S::*callback)()) {
        if (auto* l = FoundListener(go); l && Bind(callback).RemoveFrom(l->onClick)) ClearClickSound(go);
    }
    template <typename S>
    void AddOnHover(platform::Node* go, void (S::*callback)(bool)) {
        Bind(callback).AddTo(ListenerOf(go)->onHover);
    }
    template <typename S>
    void DelOnHover(platform::Node* go, void (S::*callback)(bool)) {
        if (auto* l = FoundListener(go)) Bind(callback).RemoveFrom(l->onHover);
    }
    template <typename S>
    void AddOnPress(platform::Node* go, void (S::*callback)(bool), const std::string& sound = "") {
        Bind(callback).AddTo(ListenerOf(go)->onPress);
        if (!sound.empty()) AddSound(go, sound, true);
    }
    template <typename S>
    void DelOnPress(platform::Node* go, void (S::*callback)(bool)) {
        if (auto* l = FoundListener(go)) Bind(callback).RemoveFrom(l->onPress);
    }

protected:
    void ExposeMethod(const std::string& name, Method method) { mMethods[name] = std::move(method); }

private:
    template <typename S, typename... A>
    BoundMethod<A...> Bind(void (S::*method)(A...)) {
        static_assert(std::is_base_of_v<ZRKUI, S>, "a listener is a method of the screen");
        S* self = dynamic_cast<S*>(this);
        ZRKTools::Assert(self != nullptr, "ZRKUI{0}: listener of another screen class", mUIName);
        return {self, method};
    }
    // The node's listener, added when missing; the node must exist.
    platform::EventListener* ListenerOf(platform::Node* go);
    static platform::EventListener* FoundListener(platform::Node* go);
    void AddSound(platform::Node* go, const std::string& soundName, bool onPress);
    static void ClearClickSound(platform::Node* go);
    std::map<std::string, Method> mMethods;
    std::map<uint64_t, std::function<void()>> mClickDelegateDic;
};
