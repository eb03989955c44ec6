/*
 * Animates one property of a node over time. The static starters fetch or create the node's tween
 * for that property, take the current value as the start and call Play. Update then turns elapsed
 * time into a fraction, and Sample eases it and writes the blended value to the node, panel or
 * widget. Since a node's tween is reused for each property, a new start takes over from the
 * running one.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace platform {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
}  // namespace

void Tween::Sample(float t) {
    // Clamped before easing, so an overshooting last step of a Once tween lands on the curve's
    // end.
    float e = ApplyEase(ease, std::clamp(t, 0.f, 1.f));
    Node* n = GetNode();
    switch (property) {
    case Property::Position:
        if (worldSpace)
            n->SetWorldPosition(Lerp(from, to, e));
        else
            n->localPosition = Lerp(from, to, e);
        break;
    case Property::Scale:
        n->localScale = Lerp(from, to, e);
        break;
    case Property::Rotation:
        n->localEuler.z = Lerp(from.z, to.z, e);
        break;
    case Property::Alpha: {
        float a = Lerp(alphaFrom, alphaTo, e);
        // A panel takes precedence: when the node has one, its widget's own alpha is left alone.
        if (auto* p = n->GetComponent<Panel>())
            p->alpha = a;
        else if (auto* w = n->GetComponent<Widget>())
            w->alpha = a;
        break;
    }
    case Property::Color:
        if (auto* w = n->GetComponent<Widget>())
            w->color = {Lerp(colorFrom.r, colorTo.r, e), Lerp(colorFrom.g, colorTo.g, e),
                        Lerp(colorFrom.b, colorTo.b, e), Lerp(colorFrom.a, colorTo.a, e)};
        break;
    }
}

void Tween::Update(float dt) {
    if (mFinished) return;
    mTime += dt;
    float t = mTime - delay;
    if (t < 0) return;
    // Keeps the division below valid for a duration of zero, which then finishes on the first
    // update past the delay.
    float len = std::max(duration, 1e-6f);
    if (style == Style::Once) {
        Sample(t / len);
        if (t >= len) {
            // Set before the handlers run, so one that restarts this tween is not marked finished
            // again afterwards.
            mFinished = true;
            // Runs a copy, since a handler may start a new tween on the same property, and Of
            // would clear the list during the loop.
            auto handlers = onFinished;
            for (auto& h : handlers) h();
        }
        return;
    }
    float cycles = t / len;
    float phase = cycles - std::floor(cycles);
    // Odd cycles run backwards: with duration 2 and t 2.5, cycles is 1.25, phase 0.25, and the
    // value sampled is 0.75.
    if (style == Style::PingPong && static_cast<int>(cycles) % 2 == 1) phase = 1 - phase;
    Sample(phase);
}

void Tween::Play() {
    mTime = 0;
    mFinished = false;
    SetEnabled(true);
    // Shows the start value at once; with a delay, the node keeps its present look until the delay
    // has passed.
    if (delay <= 0) Sample(0);
}

// Returns the tween idle and without handlers, so callers add onFinished after each start. Marking
// it finished keeps Update from moving it until Play.
Tween* Tween::Of(Node* node, Property property) {
    for (auto& c : node->Components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->property == property) {
            t->onFinished.clear();
            t->mFinished = true;
            return t;
        }
    Tween* t = node->AddComponent<Tween>();
    t->property = property;
    t->mFinished = true;
    return t;
}

Tween* Tween::Start(float seconds, Ease curve) {
    duration = seconds;
    ease = curve;
    delay = 0;
    style = Style::Once;
    Play();
    return this;
}

Tween* Tween::MoveTo(Node* node, Vec3 to, float duration, Ease ease, bool world) {
    Tween* t = Of(node, Property::Position);
    t->worldSpace = world;
    // Read from the node as it stands, so a move interrupted halfway goes on from there without a
    // jump.
    t->from = world ? node->WorldPosition() : node->localPosition;
    t->to = to;
    return t->Start(duration, ease);
}

Tween* Tween::ScaleTo(Node* node, Vec3 to, float duration, Ease ease) {
    Tween* t = Of(node, Property::Scale);
    t->from = node->localScale;
    t->to = to;
    return t->Start(duration, ease);
}

Tween* Tween::AlphaTo(Node* node, float to, float duration, Ease ease) {
    Tween* t = Of(node, Property::Alpha);
    if (auto* p = node->GetComponent<Panel>())
        t->alphaFrom = p->alpha;
    else if (auto* w = node->GetComponent<Widget>())
        t->alphaFrom = w->alpha;
    t->alphaTo = to;
    return t->Start(duration, ease);
}

}  // namespace platform
