/*
 * Finds template files, parses them and builds node trees from the JSON. A request by name looks
 * in the run's cache, then at the template read last, then on disk, and a parsed tree is shared by
 * pointer between its holders. Building is recursive: each node gets its transform, then its
 * components through a table of factories keyed by type, then its children. A node that names
 * another template goes back through the loading path.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/TemplateComponents.h"

namespace platform {
namespace {

// Built on first call, so a registration made during static initialisation still finds the
// built-in types in place.
std::map<std::string, Resources::Factory>& Factories() {
    static std::map<std::string, Resources::Factory> factories = TemplateComponents::BuiltIn();
    return factories;
}

// A single number sets x and y alike: 2 with a fallback z of 1 gives (2, 2, 1). An array needs at
// least two entries, and a missing third keeps the fallback's z.
Vec3 ReadVec(const nlohmann::json& j, Vec3 fallback) {
    if (j.is_number()) return {j.get<float>(), j.get<float>(), fallback.z};
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

// The field's vector where the template has it: read in place, since a start instantiates
// thousands of nodes and a copy of each field would be allocations for nothing.
Vec3 ReadVec(const nlohmann::json& tmpl, const char* key, Vec3 fallback) {
    auto it = tmpl.find(key);
    return it == tmpl.end() ? fallback : ReadVec(*it, fallback);
}

}  // namespace

// A type registered again replaces the earlier factory, built-in ones included.
void Resources::RegisterComponent(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool Resources::Request::IsDone() const { return Engine::Get().GetClock().FrameCount() >= readyFrame; }

// Failures are not remembered, so a missing template is searched for again at the next request.
std::shared_ptr<const Resources::Json> Resources::Read(const std::string& name, std::string& error, bool keep) {
    if (auto it = mCache.find(name); it != mCache.end()) return it->second;
    if (mRecent && mRecentName == name) {
        // A template first read without being kept moves into the cache here, with no second
        // parse.
        if (keep) mCache[name] = mRecent;
        return mRecent;
    }
    std::ifstream in(Engine::Get().DataPath() + "/templates/" + name + ".json");
    // Stops at the first file that opens: the data folder wins over the added roots, and an
    // earlier root over a later one.
    for (size_t i = 0; !in && i < mRoots.size(); ++i) in = std::ifstream(mRoots[i] + "/" + name + ".json");
    if (!in) {
        error = "template not found: " + name;
        return nullptr;
    }
    try {
        std::ostringstream text;
        text << in.rdbuf();
        auto asset = std::make_shared<const Json>(JsonText::Parse(text.str()));
        if (keep) mCache[name] = asset;
        mRecent = asset, mRecentName = name;
        return asset;
    } catch (const Json::exception& e) {
        error = "template " + name + " is malformed: " + e.what();
        return nullptr;
    }
}

void Resources::KeepCacheToTheEnd() {
    // Held from here, so leak checks count it as kept, not lost.
    static auto* kept = new std::vector<decltype(mCache)>();
    kept->push_back(std::move(mCache));
    // A moved-from map is valid but its contents are unspecified; clearing makes it surely empty
    // for later reads.
    mCache.clear();
}

std::shared_ptr<Resources::Request> Resources::LoadAsync(const std::string& name) {
    auto req = std::make_shared<Request>();
    req->name = name;
    // The file is read within this call; only the completion is put off. Requested in frame 10, it
    // reports done from frame 11, whether the load worked or failed.
    req->readyFrame = Engine::Get().GetClock().FrameCount() + 1;
    // A screen's template: read once, since the screen it builds stays for the run (or goes
    // with the cache when it is destroyed), so its parsed tree is not kept after the build.
    req->asset = Read(name, req->error, false);
    if (!req->asset) Log::Write(LogLevel::Error, req->error);
    return req;
}

std::shared_ptr<const Resources::Json> Resources::Logged(const std::string& name, bool keep) {
    std::string error;
    auto asset = Read(name, error, keep);
    if (!asset) Log::Write(LogLevel::Error, error);
    return asset;
}

Node* Resources::Instantiate(const std::string& name, Node* parent) {
    // The local pointer keeps the parsed tree alive during the build, even if a factory clears the
    // cache.
    auto asset = Load(name);
    return asset ? Instantiate(*asset, parent) : nullptr;
}

Node* Resources::Instantiate(const Json& tmpl, Node* parent) {
    if (!parent) parent = Engine::Get().Scene();
    // A node may stand for a whole other template: {"template": "HexagonTemplate", ...}.
    if (tmpl.contains("template")) {
        // The named template is built whole first, then this node's values are laid over it. Keys
        // left out keep the template's own values, and so does z: a "scale" of 0.5 over (1, 1, 1)
        // gives (0.5, 0.5, 1).
        Node* n = Instantiate(tmpl["template"].get<std::string>(), parent);
        if (!n) return nullptr;
        if (tmpl.contains("name")) n->SetName(tmpl["name"].get<std::string>());
        if (tmpl.contains("pos")) n->localPosition = ReadVec(tmpl["pos"], n->localPosition);
        if (tmpl.contains("scale")) n->localScale = ReadVec(tmpl["scale"], n->localScale);
        if (tmpl.contains("active")) n->SetActive(tmpl["active"].get<bool>());
        return n;
    }
    Node* n = parent->AddChild(tmpl.value("name", std::string("Node")));
    n->localPosition = ReadVec(tmpl, "pos", {});
    n->localEuler.z = tmpl.value("rot", 0.f);
    n->localScale = ReadVec(tmpl, "scale", {1, 1, 1});
    // Name, transform and active state are set before any factory runs, so a factory can read them
    // from the node.
    n->SetActive(tmpl.value("active", true));
    if (auto it = tmpl.find("components"); it != tmpl.end()) {
        for (const Json& c : *it) {
            std::string type = c.value("type", std::string());
            auto f = Factories().find(type);
            if (f == Factories().end()) {
                Log::Write(LogLevel::Error, "template component type unknown: " + type + " on " + n->Path());
                // An unknown type costs only that component; the rest of the node and its children
                // are still built.
                continue;
            }
            f->second(n, c);
        }
    }
    // Children come last, so their factories find the parent's components already attached.
    if (auto it = tmpl.find("children"); it != tmpl.end())
        for (const Json& c : *it) Instantiate(c, n);
    return n;
}

}  // namespace platform
