/*
 * Follows child names down a template's JSON to a sub-tree and builds named nodes from it; one
 * LoadChild result can serve many Instantiate calls.
 */
#include "platform/ui/TemplateCopy.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {

// The result points into `tmpl`, so it is valid only while that lives unchanged.
const TemplateCopy::Json* TemplateCopy::FindChild(const Json& tmpl, const std::string& path) {
    const Json* node = &tmpl;
    size_t start = 0;
    // For "A/B" `start` goes 0, 2, 4, and 4 > 3 ends the walk. An empty path or a trailing slash
    // still gets a round, looking for a child with an empty name.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        const Json* found = nullptr;
        if (node->is_object() && node->contains("children") && (*node)["children"].is_array())
            for (const Json& c : (*node)["children"])
                if (c.is_object() && c.value("name", std::string()) == part) {
                    // Among siblings with the same name the first wins.
                    found = &c;
                    break;
                }
        if (!found) return nullptr;
        node = found;
        start = end + 1;
    }
    return node;
}

TemplateCopy::Json TemplateCopy::LoadChild(const std::string& templateName, const std::string& path) {
    // A copy is returned, so the template need not be kept.
    auto tmpl = Engine::Get().GetResources().Peek(templateName);
    const Json* sub = tmpl ? FindChild(*tmpl, path) : nullptr;
    if (!sub) {
        Log::Write(LogLevel::Error, fmt::format("template {} has no child {}", templateName, path));
        return Json::object();
    }
    return *sub;
}

Node* TemplateCopy::Instantiate(const Json& sub, Node* parent, const std::string& name) {
    Node* n = Engine::Get().GetResources().Instantiate(sub, parent);
    if (!n) return nullptr;
    n->SetName(name);
    // The sub-tree may be stored hidden, which its copy must not stay.
    n->SetActive(true);
    return n;
}

}  // namespace platform
