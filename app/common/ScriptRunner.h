#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/common/ScriptParser.h"
#include "platform/Math.h"
#include "platform/Task.h"

// Plays a script against the running game through the real input path, as a task, so it
// works the same in the window and headless.
class ScriptRunner {
public:
    // How long `open` and a `wait-open` without a limit wait for the screen.
    static constexpr float OPEN_SECONDS = 10.f;

    explicit ScriptRunner(std::vector<ScriptCommand> commands) : mCommands(std::move(commands)) {}
    platform::Task CoRun();

    bool Failed() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }
    bool Finished() const { return mFinished; }

    // Design units, origin top-left → world units, origin at the centre, y up.
    static platform::Vec2 ToWorld(float x, float y);

private:
    platform::Task CoStep(const ScriptCommand& c);
    // Waits until `ready`; past `seconds` the run fails with "<command>: <failure> within N s".
    platform::Task CoWaitUntil(const ScriptCommand& c, std::function<bool()> ready, std::string failure, float seconds);
    platform::Task CoWaitOpen(const ScriptCommand& c, const std::string& screen, float seconds);
    platform::Task CoPointerPath(platform::Vec2 from, platform::Vec2 to, float seconds);
    void Fail(const ScriptCommand& c, const std::string& message);

    std::vector<ScriptCommand> mCommands;
    std::string mError;
    bool mFinished = false;
};
