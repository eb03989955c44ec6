/*
 * Gives screens their calls to the UI manager, a table of methods callable by name, and button
 * wiring. An animated button goes from the end of its animation to mClickDelegateDic by node id,
 * and from there through InvokeMethod to the screen's method. Plain listeners skip this route and
 * are bound directly on the node's event listener.
 */
#include "ui/ZRKUI.h"

#include "platform/ui/ClickAnimation.h"
#include "platform/ui/ClickSound.h"
#include "ui/ZRKUIManager.h"

bool ZRKUI::InvokeMethod(const std::string& name, const platform::Args& args) {
    auto it = mMethods.find(name);
    if (it == mMethods.end()) return false;
    auto method = it->second;  // the method may replace the table entry
    method(args);
    return true;
}

void ZRKUI::Open(const std::string& uiName, const platform::Args& args) { ZRKUIManager::Inst().OpenUI(uiName, args); }

// An empty name closes this screen itself.
void ZRKUI::Close(const std::string& uiName) { ZRKUIManager::Inst().CloseUI(uiName.empty() ? mUIName : uiName); }

bool ZRKUI::IsOpen(const std::string& uiName) const { return ZRKUIManager::Inst().IsOpen(uiName); }

void ZRKUI::AddOnClickWithAnimation(platform::Node* go, const std::string& clickFunName, const platform::Args& args) {
    AddOnClickWithAnimationAndSound(go, clickFunName, "Default", args);
}

void ZRKUI::AddOnClickWithAnimationAndSound(platform::Node* go, const std::string& clickFunName,
                                            const std::string& soundName, const platform::Args& args) {
    ZRKTools::Assert(go != nullptr, "AddOnClickWithAnimation: no button for {0}", clickFunName);
    auto* anim = go->GetComponent<platform::ClickAnimation>();
    ZRKTools::Assert(anim != nullptr, "{0} has no ClickAnimation component", go->Path());
    uint64_t id = go->Id();
    // Holds the method's name and a copy of the arguments. The name is resolved at the click, so
    // the method may be exposed after this call; a name still unknown then fails the assert.
    mClickDelegateDic[id] = [this, clickFunName, args] {
        ZRKTools::Assert(InvokeMethod(clickFunName, args), "Call method error, class : ZRKUI{0}, method : {1}", mUIName,
                         clickFunName);
    };
    // The handler is looked up at click time, so DelOnClickWithAnimation takes effect.
    anim->onFinished.push_back([this, id] {
        auto it = mClickDelegateDic.find(id);
        if (it != mClickDelegateDic.end()) it->second();
    });
    // An empty sound name leaves the node's click sound as it is.
    if (!soundName.empty()) AddSound(go, soundName, false);
}

void ZRKUI::DelOnClickWithAnimation(platform::Node* go) {
    if (go) mClickDelegateDic.erase(go->Id());
}

void ZRKUI::AddSound(platform::Node* go, const std::string& soundName, bool onPress) {
    // A node has one ClickSound shared by press and click, so the latest call decides both clip
    // and moment.
    auto* s = go->GetOrAddComponent<platform::ClickSound>();
    // Clips live in the audio folder ("Audios/" in resource terms), named without the folder.
    s->clip = soundName == "Default" ? "Button" : soundName;
    s->onPress = onPress;
}

platform::EventListener* ZRKUI::ListenerOf(platform::Node* go) {
    ZRKTools::Assert(go != nullptr, "ZRKUI{0}: listener on a missing node", mUIName);
    return go->GetOrAddComponent<platform::EventListener>();
}

platform::EventListener* ZRKUI::FoundListener(platform::Node* go) {
    // Does not add a listener, so taking a handler off leaves a node without one unchanged.
    return go ? go->GetComponent<platform::EventListener>() : nullptr;
}

void ZRKUI::ClearClickSound(platform::Node* go) {
    // A press sound belongs to the press listener and stays.
    if (auto* s = go->GetComponent<platform::ClickSound>(); s && !s->onPress) s->clip.clear();
}
