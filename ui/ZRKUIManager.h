#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ZRKIModule.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "platform/Value.h"
#include "ui/ZRKCameraInput.h"
#include "ui/ZRKUIDepthAllocator.h"
#include "ui/ZRKUIState.h"

namespace platform {
class Node;
}
class ZRKUI;

// Screens by name: loaded on demand, kept for the run, opened and closed on three depth
// layers, and callable by method name even before they have loaded.
class ZRKUIManager : public ZRKIModule, public platform::Singleton<ZRKUIManager> {
public:
    using Factory = std::function<ZRKUI*(platform::Node*)>;
    // Makes the screen class "ZRKUI" + name loadable by name; the program names each of its
    // screens once. The class declares `static constexpr const char* kClassName = "ZRKUI...";`.
    static void RegisterClass(const std::string& className, Factory factory);
    template <typename T>
    static void RegisterScreen() {
        RegisterClass(T::kClassName, [](platform::Node* n) -> ZRKUI* { return n->AddComponent<T>(); });
    }
    template <typename... T>
    static void RegisterScreens() {
        (RegisterScreen<T>(), ...);
    }
    static bool ClassExists(const std::string& className);

    static inline const char* const ANCHOR_NAMES[9] = {"BottomLeft", "Left",        "TopLeft", "Top",   "TopRight",
                                                       "Right",      "BottomRight", "Bottom",  "Center"};

    platform::Task OnInit() override;

    void OpenUI(const std::string& name, const platform::Args& args = {});
    // Opens a screen whose class is part of the program; false (nothing opened) otherwise.
    bool TryOpenUI(const std::string& name, const platform::Args& args = {});
    ZRKUIState* AsyncLoadUI(const std::string& name, bool openWhenFinish, const platform::Args& args);
    platform::Task CoPreloadUI(std::string name);
    void CloseUI(const std::string& name);
    void DestoryUI(const std::string& name);
    void CloseAllUI();
    void CallUIMethod(const std::string& uiName, const std::string& method, const platform::Args& args = {});
    void RawCallMethod(ZRKUIState* uiState, const std::string& method, const platform::Args& args);
    ZRKUI* GetUI(const std::string& name) const;
    ZRKUIState* GetUIState(const std::string& name) const;
    bool IsOpen(const std::string& name) const;
    bool IsTopUI(const std::string& name) const;
    const std::vector<std::string>& GetPreloadUI() const { return mPreloadUI; }
    void EnableUIInput(bool isEnable);

    // Screens in draw order (bottom first) that are open now.
    std::vector<ZRKUI*> OpenScreens() const;
    // Back one step: the topmost open screen that is not a notice answers (ZRKUI::OnBack).
    // Nothing while the UI's input is off (a board is busy with its own animation).
    void GoBack();
    // Whether a board is open above the screen of that name.
    bool BoardAbove(const std::string& name) const;

    template <typename T>
    void OpenUI(const platform::Args& args = {}) {
        OpenUI(NameOf<T>(), args);
    }
    template <typename T>
    void CloseUI() {
        CloseUI(NameOf<T>());
    }
    template <typename T>
    bool IsOpen() const {
        return IsOpen(NameOf<T>());
    }
    template <typename T>
    bool IsTopUI() const {
        return IsTopUI(NameOf<T>());
    }
    template <typename T>
    void CallUIMethod(const std::string& method, const platform::Args& args = {}) {
        CallUIMethod(NameOf<T>(), method, args);
    }
    template <typename T>
    static std::string NameOf() {
        return std::string(T::kClassName).substr(5);
    }

    std::vector<std::string> mPreloadUI = {"Level",      "Sign",        "SelectChapter", "SelectLevel",
                                           "Settlement", "LevelReward", "Quest",         "DailyQuest"};
    std::vector<std::string> mDestroyOnClose;

private:
    friend class platform::Singleton<ZRKUIManager>;
    ZRKUIManager();
    platform::Task CoLoadUI(std::string name, ZRKUIState* state);
    void OnOpenUI(ZRKUIState* state);
    bool Showing(const ZRKUIState& state) const;

    std::map<std::string, std::unique_ptr<ZRKUIState>> mUIs;
    std::map<std::string, platform::Node*> mAnchorSides;
    platform::Node* mCamera = nullptr;
    std::unique_ptr<ZRKCameraInput> mCameraInput;
    ZRKUIDepthAllocator mDepthAllocator;
    std::vector<std::string> mDestroyOnCloseList;
};
