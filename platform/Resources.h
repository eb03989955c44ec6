#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

// Object templates: JSON node trees under <data>/templates/<name>.json, loaded by resource
// name ("UI/Level", "HexagonTemplate"), instantiated into the scene; those instantiated again
// and again are cached for the run.
//
//   { "name": "BtnOk", "active": true, "pos": [0, -200], "rot": 0, "scale": [1, 1],
//     "components": [ {"type": "Sprite", "sprite": "btn_green", "w": 300, "h": 110} ],
//     "children": [ ... ] }
class Resources {
public:
    using Json = nlohmann::json;
    using Factory = std::function<void(Node*, const Json&)>;

    // Component types a template may name; the game registers its own (recorders).
    static void RegisterComponent(const std::string& type, Factory factory);

    struct Request {
        std::string name;
        std::shared_ptr<const Json> asset;  // nothing when the load failed
        std::string error;
        int readyFrame = 0;
        bool IsDone() const;
    };

    // Finishes on a later frame, as an engine's asynchronous load does; the template is not kept
    // in the cache (it builds a screen, once), though one cached already is used.
    std::shared_ptr<Request> LoadAsync(const std::string& name);
    // Loads at once, kept in the cache; nothing (and a logged error) when missing or malformed.
    std::shared_ptr<const Json> Load(const std::string& name) { return Logged(name, true); }
    // The same, not kept: for a look into a template just read (a screen's, while it is built).
    std::shared_ptr<const Json> Peek(const std::string& name) { return Logged(name, false); }

    // Builds the node tree of a template under `parent`.
    Node* Instantiate(const Json& tmpl, Node* parent);
    Node* Instantiate(const std::string& name, Node* parent);
    Node* Instantiate(const char* name, Node* parent) { return Instantiate(std::string(name), parent); }

    void ClearCache() {
        mCache.clear();
        mRecent.reset();
    }
    // For a process about to end: the parsed templates are left for the system to take back
    // whole instead of being freed node by node (a twentieth of a short headless run).
    void KeepCacheToTheEnd();
    // Further folders searched after <data>/templates (tests add their own templates).
    void AddRoot(std::string folder) { mRoots.push_back(std::move(folder)); }

private:
    // The parsed template, from the cache or read (and kept there when `keep`).
    std::shared_ptr<const Json> Read(const std::string& name, std::string& error, bool keep);
    // Read, with a failure logged.
    std::shared_ptr<const Json> Logged(const std::string& name, bool keep);
    std::map<std::string, std::shared_ptr<const Json>> mCache;
    // The template read last, kept or not: a screen built from it looks into it at once.
    std::shared_ptr<const Json> mRecent;
    std::string mRecentName;
    std::vector<std::string> mRoots;
};

}  // namespace platform
