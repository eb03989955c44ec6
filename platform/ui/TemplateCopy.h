#pragma once
#include <string>

#include "platform/Resources.h"

namespace platform {

// Copies of a template's own sub-trees: a screen keeps its item templates ("ItemTemplate")
// as hidden children in its template file, and lists stamp out live copies of them.
class TemplateCopy {
public:
    using Json = Resources::Json;
    // The sub-tree at a slash-separated path below a template's root; nullptr when missing.
    static const Json* FindChild(const Json& tmpl, const std::string& path);
    // The sub-tree of a loaded template ("UI/SelectLevel"); an empty object (and a logged
    // error) when the template or the path is missing.
    static Json LoadChild(const std::string& templateName, const std::string& path);
    // An active copy of a sub-tree under `parent`, named `name`.
    static Node* Instantiate(const Json& sub, Node* parent, const std::string& name);
};

}  // namespace platform
