/*
 * Loads screens by name, keeps their states in mUIs and takes them through opening, closing and
 * destruction. A request for an unknown name creates a state and starts CoLoadUI; opens and method
 * calls that arrive meanwhile wait in that state and are carried out when the load ends. A screen
 * counts as open while its node is active, and its depth is allocated and recycled along with
 * that. Screen classes must be registered before their load finishes, and OnInit must have found
 * the anchors by then.
 */
#include "ui/ZRKUIManager.h"

#include <algorithm>

#include "core/ZRKPath.h"
#include "core/ZRKResourceLoader.h"
#include "core/ZRKTaskHelper.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIRecorder.h"

namespace {
// The map is built on first use, so classes can be registered during static initialisation in
// whatever order that runs.
std::map<std::string, ZRKUIManager::Factory>& Classes() {
    static std::map<std::string, ZRKUIManager::Factory> classes;
    return classes;
}
// Takes the first panel found, inactive ones included, as the one that ranks the whole screen;
// null if there is none.
platform::Panel* RootPanel(ZRKUI* ui) {
    auto panels = ui->GetNode()->GetComponentsInChildren<platform::Panel>(true);
    return panels.empty() ? nullptr : panels.front();
}
}  // namespace

void ZRKUIManager::RegisterClass(const std::string& className, Factory factory) {
    Classes()[className] = std::move(factory);
}

bool ZRKUIManager::ClassExists(const std::string& className) { return Classes().contains(className); }

// Templates can carry a ZRKUIRecorder once this has run, and CoLoadUI refuses a screen without
// one.
ZRKUIManager::ZRKUIManager() { ZRKUIRecorder::RegisterTemplateType(); }

platform::Task ZRKUIManager::OnInit() {
    // CloseUI reads this copy, so changes to mDestroyOnClose after this point have no effect.
    mDestroyOnCloseList = mDestroyOnClose;
    platform::Node* scene = platform::Engine::Get().Scene();
    mCamera = scene->FindDeep("UICamera");
    mCameraInput = std::make_unique<ZRKCameraInput>();
    for (const char* name : ANCHOR_NAMES) {
        platform::Node* anchor = scene->FindDeep(name);
        ZRKTools::Assert(anchor != nullptr);
        mAnchorSides[name] = anchor;
    }
    co_return;
}

void ZRKUIManager::OpenUI(const std::string& name, const platform::Args& args) {
    auto it = mUIs.find(name);
    if (it == mUIs.end()) {
        AsyncLoadUI(name, true, args);
        return;
    }
    ZRKUIState* state = it->second.get();
    // The latest arguments win: two opens during a load lead to one OnOpen with the second set.
    state->mOpenArgs = args;
    if (state->mIsLoading)
        state->mOpenWhenFinish = true;
    else
        OnOpenUI(state);
}

bool ZRKUIManager::TryOpenUI(const std::string& name, const platform::Args& args) {
    // The check comes first because OpenUI would create a state and start loading even for a name
    // without a class.
    if (!ClassExists("ZRKUI" + name)) return false;
    OpenUI(name, args);
    return true;
}

ZRKUIState* ZRKUIManager::AsyncLoadUI(const std::string& name, bool openWhenFinish, const platform::Args& args) {
    // A known name is returned as it stands; openWhenFinish and args are ignored then, which is
    // why OpenUI updates the state itself.
    if (auto it = mUIs.find(name); it != mUIs.end()) return it->second.get();
    auto state = std::make_unique<ZRKUIState>();
    state->mName = name;
    state->mType = "ZRKUI" + name;
    state->mIsLoading = true;
    state->mOpenWhenFinish = openWhenFinish;
    state->mOpenArgs = args;
    ZRKUIState* raw = state.get();
    // The entry is stored before the task starts, so later requests for the name find it and do
    // not load a second time.
    mUIs[name] = std::move(state);
    ZRKTaskHelper::StartTask(CoLoadUI(name, raw));
    return raw;
}

// The name is taken by value because the coroutine runs on over later frames, when the caller's
// string may be gone.
platform::Task ZRKUIManager::CoLoadUI(std::string name, ZRKUIState* state) {
    auto result = ZRKResourceLoader::Inst().Load(ZRKPath::GetUIPath() + name);
    while (!result->isFinish) co_await platform::NextFrame();
    state->mIsLoading = false;
    // A screen that cannot load is forgotten, so a later open tries again instead of
    // finding a registered screen with nothing behind it.
    struct ForgetOnFailure {
        ZRKUIManager* self;
        std::string name;
        bool loaded = false;
        // Runs on every way out of the coroutine, exceptions included. Erasing the entry also
        // frees the state behind the pointer.
        ~ForgetOnFailure() {
            if (!loaded) self->mUIs.erase(name);
        }
    } guard{this, name};
    ZRKTools::Assert(result->mResult != nullptr, "UI template not found : {0}", name);
    platform::Node* node = platform::Engine::Get().GetResources().Instantiate(*result->mResult, nullptr);
    ZRKTools::Assert(node != nullptr, "UI template not found : {0}", name);
    node->SetName(name);
    auto* recorder = node->GetComponent<ZRKUIRecorder>();
    ZRKTools::Assert(recorder != nullptr, "UI template has no ZRKUIRecorder : {0}", name);
    auto anchor = mAnchorSides.find(recorder->mAnchor);
    if (anchor == mAnchorSides.end()) {
        // The instance is destroyed before the assertion reports the error, so no unattached node
        // stays behind.
        node->Destroy();
        ZRKTools::Assert(false, "UI {0} anchor not found : {1}", name, recorder->mAnchor);
    }
    ZRKComponent::SetParent(node, anchor->second, true);
    auto factory = Classes().find(state->mType);
    if (factory == Classes().end()) {
        node->Destroy();
        ZRKTools::Assert(false, "Call method type error, class : {0} not exist", state->mType);
    }
    ZRKUI* ui = factory->second(node);
    // From here a failure in OnInit or in a queued call no longer removes the entry, since the
    // screen now exists.
    guard.loaded = true;
    ui->mUIName = name;
    state->mUI = ui;
    state->mRecorder = recorder;
    // Showing goes by the active flag, so the node must be inactive before the first open;
    // otherwise OnOpenUI would take the screen for an open one and close it first.
    node->SetActive(false);
    ui->OnInit();
    if (state->mOpenWhenFinish) {
        state->mOpenWhenFinish = false;
        OnOpenUI(state);
    }
    // Calls queued during the load run after the pending open, in the order they came. Both queues
    // are filled together, so their front elements belong to the same call.
    if (state->mCallbackList) {
        auto methods = std::move(state->mCallbackList);
        auto args = std::move(state->mCallbackListArgs);
        while (!methods->empty()) {
            RawCallMethod(state, methods->front(), args->front());
            methods->pop_front();
            args->pop_front();
        }
    }
}

// Loads without asking for an open, but an open already pending for the same screen still happens.
// The task ends when the screen is loaded or its entry is gone.
platform::Task ZRKUIManager::CoPreloadUI(std::string name) {
    AsyncLoadUI(name, false, {});
    // A screen that fails to load is forgotten and its state freed: look it up each frame.
    auto loading = [&] {
        auto it = mUIs.find(name);
        return it != mUIs.end() && it->second->mIsLoading;
    };
    while (loading()) co_await platform::NextFrame();
    if (!mUIs.contains(name)) ZRKTools::LogError("Screen {0} did not load; the start goes on without it", name);
}

// A screen still loading has no mUI and counts as not showing.
bool ZRKUIManager::Showing(const ZRKUIState& state) const { return state.mUI && state.mUI->GetNode()->ActiveSelf(); }

void ZRKUIManager::OnOpenUI(ZRKUIState* state) {
    // An open screen is closed first, so its old depth offset is taken off before a new one is
    // added. Reopening thus also lifts it to the top of its layer.
    if (Showing(*state)) CloseUI(state->mName);
    mDepthAllocator.AllocDepth(state->mUI, state->mRecorder->mDepthLayerType);
    state->mUI->GetNode()->SetActive(true);
    state->mUI->OnOpen(state->mOpenArgs);
}

// Closing normally just hides the screen and keeps it loaded for the next open; names in
// mDestroyOnCloseList are destroyed as well. A screen that is unknown, loading or already closed
// is left alone.
void ZRKUIManager::CloseUI(const std::string& name) {
    auto it = mUIs.find(name);
    if (it == mUIs.end() || !Showing(*it->second)) return;
    ZRKUIState* state = it->second.get();
    mDepthAllocator.Recycle(state->mUI, state->mRecorder->mDepthLayerType);
    // The node goes inactive before OnClose, so an OnClose that closes its own screen again
    // returns at once.
    state->mUI->GetNode()->SetActive(false);
    state->mUI->OnClose();
    if (std::find(mDestroyOnCloseList.begin(), mDestroyOnCloseList.end(), name) != mDestroyOnCloseList.end()) {
        DestoryUI(name);
        platform::Engine::Get().GetResources().ClearCache();
    }
}

void ZRKUIManager::DestoryUI(const std::string& name) {
    auto it = mUIs.find(name);
    if (it == mUIs.end()) return;
    ZRKUIState* state = it->second.get();
    if (state->mUI) {
        // A screen still open gets its depth recycled and its OnClose here. Coming from CloseUI it
        // is already inactive, so neither happens twice.
        if (Showing(*state)) {
            mDepthAllocator.Recycle(state->mUI, state->mRecorder->mDepthLayerType);
            state->mUI->OnClose();
        }
        state->mUI->OnUnInit();
        state->mUI->GetNode()->Destroy();
    }
    mUIs.erase(it);
}

void ZRKUIManager::CloseAllUI() {
    // The names are copied first because CloseUI can erase entries, which would break a loop
    // running over mUIs itself.
    std::vector<std::string> names;
    for (auto& [name, s] : mUIs) names.push_back(name);
    for (auto& n : names) CloseUI(n);
}

// Starts loading an unknown screen without opening it, so the method may run on a hidden screen.
void ZRKUIManager::CallUIMethod(const std::string& uiName, const std::string& method, const platform::Args& args) {
    ZRKUIState* state = AsyncLoadUI(uiName, false, {});
    if (state->mIsLoading) {
        if (!state->mCallbackList) {
            state->mCallbackList = std::make_unique<std::deque<std::string>>();
            state->mCallbackListArgs = std::make_unique<std::deque<platform::Args>>();
        }
        state->mCallbackList->push_back(method);
        state->mCallbackListArgs->push_back(args);
        return;
    }
    RawCallMethod(state, method, args);
}

// A missing screen, a method that reports failure and a thrown exception all end in the same
// assertion; the exception's text is logged before it.
void ZRKUIManager::RawCallMethod(ZRKUIState* uiState, const std::string& method, const platform::Args& args) {
    ZRKTools::Assert(ClassExists(uiState->mType), "Call method type error, class : {0} not exist", uiState->mType);
    bool ok = false;
    try {
        ok = uiState->mUI && uiState->mUI->InvokeMethod(method, args);
    } catch (const std::exception& e) {
        ZRKTools::LogError("{0}", e.what());
        ok = false;
    }
    ZRKTools::Assert(ok, "Call method error, class : {0}, method : {1}", uiState->mType, method);
}

// Null means either an unknown name or a screen still loading; GetUIState, in contrast, asserts
// that the name is known.
ZRKUI* ZRKUIManager::GetUI(const std::string& name) const {
    auto it = mUIs.find(name);
    return it == mUIs.end() ? nullptr : it->second->mUI;
}

ZRKUIState* ZRKUIManager::GetUIState(const std::string& name) const {
    auto it = mUIs.find(name);
    ZRKTools::Assert(it != mUIs.end(), "UI not registered : {0}", name);
    return it->second.get();
}

bool ZRKUIManager::IsOpen(const std::string& name) const {
    auto it = mUIs.find(name);
    return it != mUIs.end() && Showing(*it->second);
}

// Closed screens are compared too, but Recycle has taken their offset off, so they stand at their
// template depths. On equal depths the first name in map order wins.
bool ZRKUIManager::IsTopUI(const std::string& name) const {
    int best = -999;
    std::string top;
    for (auto& [n, s] : mUIs) {
        if (!s->mUI) continue;
        platform::Panel* p = RootPanel(s->mUI);
        if (p && p->depth > best) {
            best = p->depth;
            top = n;
        }
    }
    return top == name;
}

void ZRKUIManager::EnableUIInput(bool isEnable) {
    // The input object is created in OnInit; before that the call does nothing.
    if (mCameraInput) mCameraInput->EnableInput(isEnable);
}

std::vector<ZRKUI*> ZRKUIManager::OpenScreens() const {
    std::vector<std::pair<int, ZRKUI*>> open;
    for (auto& [n, s] : mUIs)
        if (Showing(*s)) {
            platform::Panel* p = RootPanel(s->mUI);
            open.push_back({p ? p->depth : 0, s->mUI});
        }
    // A screen without a panel ranks at depth 0, and equal depths keep the name order of mUIs.
    std::stable_sort(open.begin(), open.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<ZRKUI*> out;
    out.reserve(open.size());
    for (auto& [d, ui] : open) out.push_back(ui);
    return out;
}

void ZRKUIManager::GoBack() {
    if (mCameraInput && !mCameraInput->IsEnable()) return;
    std::vector<ZRKUI*> open = OpenScreens();
    // Walks down from the topmost screen. The return right after OnBack matters, because the
    // answering screen may have closed or destroyed itself and the list would be out of date.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->Role() == UIRole::eNotice) continue;
        (*it)->OnBack();
        return;
    }
}

bool ZRKUIManager::BoardAbove(const std::string& name) const {
    std::vector<ZRKUI*> open = OpenScreens();
    auto it = std::find_if(open.begin(), open.end(), [&](ZRKUI* ui) { return ui->mUIName == name; });
    if (it == open.end()) return false;
    // The search starts one past the named screen, so a board is not counted as lying above
    // itself.
    return std::any_of(std::next(it), open.end(), [](ZRKUI* ui) { return ui->Role() == UIRole::eBoard; });
}
