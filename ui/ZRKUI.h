#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Value.h"
#include "core/ZRKComponent.h"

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

    bool HasMethod(const std::string& name) const { return mMethods.contains(name); }
    // Runs a method of the table; false when there is none of that name.
    bool InvokeMethod(const std::string& name, const platform::Args& args);

    void Open(const std::string& uiName, const platform::Args& args = {});
    void Close(const std::string& uiName = "");
    bool IsOpen(const std::string& uiName) const;

    // Button handlers that run after the button's click animation.
    void AddOnClickWithAnimation(platform::Node* go, const std::string& clickFunName, const platform::Args& args = {});
    void AddOnClickWithAnimationAndSound(platform::Node* go, const std::string& clickFunName,
                                         const std::string& soundName, const platform::Args& args = {});
    void DelOnClickWithAnimation(platform::Node* go);
    // Plain listeners: at the touch itself.
    void AddOnClick(platform::Node* go, std::function<void()> callBack, const std::string& sound = "");
    void AddOnPress(platform::Node* go, std::function<void(bool)> callback, const std::string& sound = "");
    void AddOnHover(platform::Node* go, std::function<void(bool)> callback);

protected:
    void ExposeMethod(const std::string& name, Method method) { mMethods[name] = std::move(method); }

private:
    void AddSound(platform::Node* go, const std::string& soundName, bool onPress);
    std::map<std::string, Method> mMethods;
    std::map<uint64_t, std::function<void()>> mClickDelegateDic;
};
