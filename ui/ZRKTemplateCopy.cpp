/*
 * Finds a part of a JSON template by a path of child names and makes nodes from it, so one
 * template can supply several smaller ones.
 */
#include "ui/ZRKTemplateCopy.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "shell/ZRKTools.h"

const ZRKTemplateCopy::Json* ZRKTemplateCopy::FindChild(const Json& tmpl, const std::string& path) {
    const Json* node = &tmpl;
    size_t start = 0;
    // Takes one name per round: "Board/Title" looks for Board, then for Title among Board's
    // children. The first child of that name wins, and a missing step ends the search with null.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        const Json* found = nullptr;
        if (node->is_object() && node->contains("children") && (*node)["children"].is_array())
            for (const Json& c : (*node)["children"])
                if (c.is_object() && c.value("name", std::string()) == part) {
                    found = &c;
                    break;
                }
        if (!found) return nullptr;
        node = found;
        start = end + 1;
    }
    return node;
}

ZRKTemplateCopy::Json ZRKTemplateCopy::LoadChild(const std::string& templateName, const std::string& path) {
    auto tmpl = platform::Engine::Get().GetResources().Load(templateName);
    const Json* sub = tmpl ? FindChild(*tmpl, path) : nullptr;
    if (!sub) {
        ZRKTools::LogError("template {0} has no child {1}", templateName, path);
        return Json::object();
    }
    // The pointer leads into the loaded template, so the part is returned as a copy.
    return *sub;
}

platform::Node* ZRKTemplateCopy::Instantiate(const Json& sub, platform::Node* parent, const std::string& name) {
    platform::Node* n = platform::Engine::Get().GetResources().Instantiate(sub, parent);
    if (!n) return nullptr;
    n->SetName(name);
    // The part may be inactive in its template; the copy is switched on regardless.
    n->SetActive(true);
    return n;
}
