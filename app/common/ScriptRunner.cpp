/*
 * Plays the parsed commands in order as a coroutine on the engine's frame loop. CoRun awaits
 * CoStep for each command; a step queues input or calls the engine, then usually gives up a frame
 * or more so the game can react. Errors go through mError and not through return values: Fail
 * records one and CoRun looks for it after each step. The program's loop polls Finished to know
 * when to stop.
 */
#include "app/common/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/common/SceneDump.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Widget.h"
#include "puzzle/Autoplay.h"
#include "shell/ZRKGame.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

using platform::PointerEvent;
using platform::Vec2;

namespace {

// Gives a word of `open` the narrowest type it fits: "12" is an int, "3000000000" an int64_t, and
// "true" a bool. "12a" and "1.5" stay text because stoll stops before their end, and so does a
// number too large for long long, whose exception is swallowed.
platform::Value Typed(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    try {
        size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used == s.size()) {
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
            return static_cast<int64_t>(v);
        }
    } catch (const std::exception&) {
    }
    return s;
}

// A script's key name as the window names it: '_' stands for a space, and the older names
// "back" and "erase" still work.
std::string KeyName(std::string word) {
    if (word == "back") return "Escape";
    if (word == "erase") return "Backspace";
    std::replace(word.begin(), word.end(), '_', ' ');
    return word;
}

void Queue(PointerEvent::Type type, Vec2 at) { platform::Engine::Get().Input().Queue({type, at}); }

}  // namespace

// On a screen of 1000 by 600, the script's (100, 50) becomes (100 - 500, 300 - 50) = (-400, 250).
Vec2 ScriptRunner::ToWorld(float x, float y) {
    Vec2 screen = platform::Engine::Get().ScreenSize();
    return {x - screen.x / 2, screen.y / 2 - y};
}

// Only records the error, so a step that must not go on has to co_return itself. The line prefix
// keeps mError non-empty even for an empty message, which Failed relies on.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    mError = fmt::format("line {}: {}", c.line, message);
}

platform::Task ScriptRunner::CoRun() {
    for (const ScriptCommand& c : mCommands) {
        // Whatever a step raises ends the run at its line, rather than the task alone.
        try {
            co_await CoStep(c);
        } catch (const std::exception& e) {
            Fail(c, e.what());
        }
        // "quit" has no branch in CoStep; it takes effect here, and the commands after it are not
        // run.
        if (Failed() || c.name == "quit") break;
    }
    // Set after a failure too, so Finished says only that playing is over and Failed tells how it
    // went.
    mFinished = true;
    platform::Engine::Get().RequestQuit();
}

// The length is counted in frames at 60 per second: 0.5 s makes 30 moves, with t going from 1/30
// to 1, plus a frame each for the press and the release. At least one move is made, so a drag of 0
// seconds still arrives at `to` before letting go.
platform::Task ScriptRunner::CoPointerPath(Vec2 from, Vec2 to, float seconds) {
    Queue(PointerEvent::Type::Press, from);
    co_await platform::NextFrame();
    int frames = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        Queue(PointerEvent::Type::Move, from + (to - from) * t);
        co_await platform::NextFrame();
    }
    Queue(PointerEvent::Type::Release, to);
    co_await platform::NextFrame();
}

// The condition is tested before the deadline, so one that already holds costs no frame, and a
// limit of 0 still tests it once. Time is the engine clock's, which is simulated time when
// headless.
platform::Task ScriptRunner::CoWaitUntil(const ScriptCommand& c, std::function<bool()> ready, std::string failure,
                                         float seconds) {
    const float until = platform::Engine::Get().GetClock().Time() + seconds;
    while (!ready()) {
        if (platform::Engine::Get().GetClock().Time() >= until) {
            Fail(c, fmt::format("{}: {} within {} s", c.name, failure, seconds));
            co_return;
        }
        co_await platform::NextFrame();
    }
}

platform::Task ScriptRunner::CoWaitOpen(const ScriptCommand& c, const std::string& screen, float seconds) {
    // Named, not temporaries: GCC destroys temporaries of a co_await expression twice.
    std::function<bool()> open = [screen] { return ZRKUIManager::Inst().IsOpen(screen); };
    std::string failure = screen + " did not open";
    co_await CoWaitUntil(c, std::move(open), std::move(failure), seconds);
}

// The parser has checked names and argument counts, so required arguments are read without a test.
// `c` is a reference held across frames; it stays valid because it points into mCommands, which
// does not change while the script plays.
platform::Task ScriptRunner::CoStep(const ScriptCommand& c) {
    auto& engine = platform::Engine::Get();
    const auto& a = c.args;
    if (c.name == "wait") {
        co_await platform::WaitSeconds(c.Number(0));
    } else if (c.name == "frames") {
        co_await platform::WaitFrames(static_cast<int>(c.Number(0)));
    } else if (c.name == "click" || c.name == "press" || c.name == "release") {
        // A click puts its press and release in separate frames. A lone press leaves the pointer
        // down until a later release, which lets a script do other things in between.
        Vec2 at = ToWorld(c.Number(0), c.Number(1));
        if (c.name != "release") Queue(PointerEvent::Type::Press, at);
        if (c.name == "click") co_await platform::NextFrame();
        if (c.name != "press") Queue(PointerEvent::Type::Release, at);
        co_await platform::NextFrame();
    } else if (c.name == "drag") {
        co_await CoPointerPath(ToWorld(c.Number(0), c.Number(1)), ToWorld(c.Number(2), c.Number(3)), c.Number(4));
    } else if (c.name == "tap") {
        std::string path = a[0];
        // "Level/Top/Ok" looks for "Top/Ok" inside the screen Level. Without a slash the whole
        // word is the screen's name and its root node is tapped.
        size_t slash = path.find('/');
        std::string screen = path.substr(0, slash);
        ZRKUI* ui = ZRKUIManager::Inst().GetUI(screen);
        platform::Node* node =
            ui ? (slash == std::string::npos ? ui->GetNode() : ui->GetNode()->Find(path.substr(slash + 1))) : nullptr;
        if (!node) {
            Fail(c, "tap: no node " + path);
            co_return;
        }
        if (!node->ActiveInHierarchy()) {
            Fail(c, "tap: node is hidden: " + path);
            co_return;
        }
        Vec2 at = node->WorldPosition().XY();
        // A widget's origin need not be its middle, so the tap aims at the centre of its
        // rectangle: l = 0, r = 200, b = -40, t = 0 gives (100, -20) in local units.
        if (auto* w = node->GetComponent<platform::Widget>()) {
            float l, b, r, t;
            w->LocalRect(l, b, r, t);
            at = node->LocalToWorld({(l + r) / 2, (b + t) / 2});
        }
        // The press goes to whatever is on top there: a tap that another screen or a device card
        // (an ad) would take must stop the run here, not leave it a screen behind.
        platform::Node* top = engine.Input().Pick(engine.Scene(), at);
        // A child on top, such as a label on its button, or a parent does not count as cover. If
        // nothing is picked at all, the tap is still sent.
        if (top && top != node && !node->IsAncestorOf(top) && !top->IsAncestorOf(node)) {
            Fail(c, "tap: " + path + " is covered by " + top->Path());
            co_return;
        }
        Queue(PointerEvent::Type::Press, at);
        co_await platform::NextFrame();
        Queue(PointerEvent::Type::Release, at);
        co_await platform::NextFrame();
    } else if (c.name == "wait-open") {
        co_await CoWaitOpen(c, a[0], a.size() > 1 ? c.Number(1) : OPEN_SECONDS);
    } else if (c.name == "wait-started") {
        // The test for null lets this wait begin before the game object exists.
        std::function<bool()> started = [] { return ZRKGame::Inst() && ZRKGame::Inst()->Started(); };
        std::string failure = "the game did not start";
        co_await CoWaitUntil(c, std::move(started), std::move(failure), a.empty() ? OPEN_SECONDS : c.Number(0));
    } else if (c.name == "open") {
        platform::Args args;
        // Starts at 1 because the first word is the screen's name.
        for (size_t i = 1; i < a.size(); ++i) args.push_back(Typed(a[i]));
        if (!ZRKUIManager::Inst().TryOpenUI(a[0], args)) {
            Fail(c, "open: no screen " + a[0]);
            co_return;
        }
        // A screen that closes at once (its level does not read) is a failure of the run.
        co_await CoWaitOpen(c, a[0], OPEN_SECONDS);
    } else if (c.name == "focus") {
        engine.SetFocus(a[0] == "on");
        co_await platform::NextFrame();
    } else if (c.name == "screenshot" || c.name == "window-shot") {
        auto& backend = engine.GetBackend();
        // Taken at once, with no frame's wait, so a script that needs the effect of an earlier
        // step must have waited for it.
        bool taken = c.name == "screenshot" ? backend.Screenshot(engine.Scene(), a[0])
                                            : backend.WindowShot(engine.Scene(), a[0]);
        if (!taken) Fail(c, c.name + " failed: " + a[0]);
    } else if (c.name == "dump") {
        if (!SceneDump::Write(a[0])) Fail(c, "dump failed: " + a[0]);
    } else if (c.name == "type") {
        // The parser split the text at white space, so the words are rejoined with single spaces
        // and longer gaps are not kept.
        std::string text;
        for (const std::string& word : a) text += (text.empty() ? "" : " ") + word;
        engine.Input().QueueText(text);
        co_await platform::NextFrame();
    } else if (c.name == "key") {
        // Without "down" or "up" the key is pressed and, a frame later, let go.
        std::string name = KeyName(a[0]);
        bool alt = name.starts_with("Alt+");
        if (alt) name.erase(0, 4);
        // "down" alone leaves the key held until a later "up", so a script can hold one key while
        // using another.
        if (a.size() < 2 || a[1] == "down") {
            engine.Input().QueueKey(platform::KeyEvent::Named(name, true, alt));
            co_await platform::NextFrame();
        }
        if (a.size() < 2 || a[1] == "up") {
            engine.Input().QueueKey(platform::KeyEvent::Named(name, false, alt));
            co_await platform::NextFrame();
        }
    } else if (c.name == "autoplay") {
        if (!ZRKUIManager::Inst().IsOpen("Level")) {
            Fail(c, "autoplay: no level is open");
            co_return;
        }
        co_await Autoplay::CoAutoplay(a.empty() ? 0.6f : c.Number(0));
    }
}
