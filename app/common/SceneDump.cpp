/*
 * Describes the open screens as JSON and saves it, both for the option at the end of a run and for
 * the script's dump command. Build walks each screen's node tree afresh and Write stores the
 * result, so a dump shows the moment of the call.
 */
#include "app/common/SceneDump.h"

#include <fstream>
#include <functional>

#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

nlohmann::json SceneDump::Build() {
    nlohmann::json screens = nlohmann::json::array();
    for (ZRKUI* ui : ZRKUIManager::Inst().OpenScreens()) {
        nlohmann::json labels = nlohmann::json::array();
        // A std::function, because the lambda calls itself. An inactive node returns before its
        // children, which drops the whole hidden branch. The screen's root has an empty path and
        // its own label is left out; below it, "Title" under "Top" becomes "Top/Title", the form a
        // script's tap takes after the screen name.
        std::function<void(platform::Node*, const std::string&)> walk = [&](platform::Node* n,
                                                                            const std::string& path) {
            if (!n->ActiveSelf()) return;
            if (auto* l = n->GetComponent<platform::Label>(); l && l->Enabled() && !path.empty())
                labels.push_back({{"path", path}, {"text", l->text}});
            for (size_t i = 0; i < n->ChildCount(); ++i) {
                platform::Node* c = n->Child(i);
                walk(c, path.empty() ? c->Name() : path + "/" + c->Name());
            }
        };
        walk(ui->GetNode(), "");
        screens.push_back({{"name", ui->mUIName}, {"labels", labels}});
    }
    return {{"screens", screens}};
}

bool SceneDump::Write(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << Build().dump(2) << "\n";
    // One check covers the open as well, since writing to a stream that did not open leaves it
    // failed.
    if (!out) {
        ZRKTools::LogError("scene dump could not be written: {0}", path);
        return false;
    }
    return true;
}
