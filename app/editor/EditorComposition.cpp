/*
 * Sets the shared game shell up as the level editor. Install registers the editor's screen and the
 * template types, then hands ZRKGame the functions from Wiring, which name the modules and open
 * the main view. It has to run before the scene is instantiated.
 */
#include "app/editor/EditorComposition.h"

#include <vector>

#include "core/ZRKPath.h"
#include "core/ZRKTimer.h"
#include "shell/ZRKInit.h"
#include "shell/ZRKMain.h"
#include "tools/editor/EditorInput.h"
#include "tools/editor/ZRKUILevelEditor.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKViewSizeModifier.h"

void EditorComposition::Install(const std::string& workFolder) {
    ZRKUIManager::RegisterScreens<ZRKUILevelEditor>();
    // A static member, so it can be set before a screen object exists.
    ZRKUILevelEditor::sWorkFolder = workFolder;
    EditorInput::RegisterTemplateType();
    ZRKMain::RegisterTemplateType();
    ZRKViewSizeModifier::RegisterTemplateType();
    ZRKGame::Use(Wiring());
}

// Holds functions instead of ready lists, so the Inst() calls happen when a function is called and
// not during Install.
ZRKGame::Wiring EditorComposition::Wiring() {
    ZRKGame::Wiring w;
    w.preloadModules = [] {
        return std::vector<ZRKIModule*>{&ZRKInit::Inst(), &ZRKPath::Inst(), &ZRKTimer::Inst(), &ZRKUIManager::Inst()};
    };
    w.modules = [] { return std::vector<ZRKIModule*>{}; };
    w.openMainView = [] { ZRKUIManager::Inst().OpenUI<ZRKUILevelEditor>(); };
    return w;
}
