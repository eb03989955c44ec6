/*
 * Turns the component entries of a JSON template into components on a node. BuiltIn supplies a
 * table from type name to factory, and a factory copies the JSON values over, using a default
 * where a key is absent. Sprite and Label share ReadWidget for their common fields, and colours
 * given as text go through ParseColor. A key that is present but cannot be converted, such as text
 * for a width, makes the JSON library throw instead of giving the default.
 */
#include "platform/ui/TemplateComponents.h"

#include "platform/Node.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/ClickAnimation.h"
#include "platform/ui/ClickSound.h"
#include "platform/ui/Collider.h"
#include "platform/ui/CoverScreen.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Width and height fall back to what the widget already holds, whereas depth and alpha are reset
// to 0 and 1. Colour and pivot stay untouched when absent.
void ReadWidget(Widget* w, const Json& j) {
    w->width = j.value("w", w->width);
    w->height = j.value("h", w->height);
    w->depth = j.value("depth", 0);
    w->alpha = j.value("alpha", 1.f);
    if (j.contains("color")) w->color = TemplateComponents::ParseColor(j["color"].get<std::string>());
    // The pivot must be an array of at least two numbers, because indexing const JSON does not
    // check the range.
    if (j.contains("pivot")) w->pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
}

}  // namespace

// The length is checked first so that the fixed positions 1, 3, 5 and 7 exist. "#ff8000" gives 1,
// 128/255 (about 0.5) and 0, with alpha 1 because there is no fourth pair.
Color TemplateComponents::ParseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return {};
    if (text[0] != '#') return {};
    auto byte = [&](size_t i) {
        try {
            return std::stoi(text.substr(i, 2), nullptr, 16) / 255.f;
        } catch (...) {
            // The fallback applies to one channel, not the whole colour: "#zz0000" comes out as 1,
            // 0, 0.
            return 1.f;
        }
    };
    return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.f};
}

// The map is built anew and returned by value, so a caller can add or replace entries without
// affecting another caller's table.
std::map<std::string, Resources::Factory> TemplateComponents::BuiltIn() {
    std::map<std::string, Resources::Factory> f;
    f["Panel"] = [](Node* n, const Json& j) {
        auto* p = n->AddComponent<Panel>();
        p->depth = j.value("depth", 0);
        p->alpha = j.value("alpha", 1.f);
        p->clipWidth = j.value("clipW", 0.f);
        p->clipHeight = j.value("clipH", 0.f);
    };
    f["Sprite"] = [](Node* n, const Json& j) {
        auto* s = n->AddComponent<Sprite>();
        ReadWidget(s, j);
        s->spriteName = j.value("sprite", std::string());
        s->fillAmount = j.value("fill", 1.f);
        s->flipX = j.value("flipX", false);
    };
    f["Label"] = [](Node* n, const Json& j) {
        auto* l = n->AddComponent<Label>();
        ReadWidget(l, j);
        l->text = j.value("text", std::string());
        l->fontSize = j.value("size", 32);
        l->bold = j.value("bold", false);
        std::string align = j.value("align", std::string("center"));
        // Any other value, a misspelt one included, ends up centred.
        l->align = align == "left" ? Label::Align::Left : align == "right" ? Label::Align::Right : Label::Align::Center;
        if (j.contains("outline")) l->outline = ParseColor(j["outline"].get<std::string>());
    };
    // Nothing is taken from a widget on the same node: without "w" and "h" both sizes are 0.
    f["Collider"] = [](Node* n, const Json& j) {
        auto* c = n->AddComponent<Collider>();
        c->width = j.value("w", 0.f);
        c->height = j.value("h", 0.f);
        c->depth = j.value("depth", 0);
        // Read in place: a copy of the corner list would allocate for every corner.
        if (auto points = j.find("points"); points != j.end())
            for (auto& p : *points) c->points.push_back({p[0].get<float>(), p[1].get<float>()});
    };
    f["ClickAnimation"] = [](Node* n, const Json&) { n->AddComponent<ClickAnimation>(); };
    f["ClickSound"] = [](Node* n, const Json& j) {
        auto* s = n->AddComponent<ClickSound>();
        s->clip = j.value("clip", std::string());
    };
    // Reuses a listener the node already has, where the other factories add a new component.
    f["EventListener"] = [](Node* n, const Json&) { n->GetOrAddComponent<EventListener>(); };
    f["Animator"] = [](Node* n, const Json& j) {
        auto* a = n->AddComponent<Animator>();
        a->skeleton = j.value("skeleton", std::string());
        // "loop" is read only along with a clip; without one, no animation is set here.
        if (j.contains("clip")) a->SetAnimation(0, j["clip"].get<std::string>(), j.value("loop", true));
    };
    f["CoverScreen"] = [](Node* n, const Json&) { n->AddComponent<CoverScreen>(); };
    f["Anchor"] = [](Node* n, const Json& j) {
        n->AddComponent<Anchor>()->side = Anchor::Parse(j.value("side", std::string("Center")));
    };
    f["Camera"] = [](Node*, const Json&) {};  // the UI camera: the input system stands for it
    return f;
}

}  // namespace platform
