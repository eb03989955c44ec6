// A play script as --script reads it: every line is checked, and every number the check
// passes converts the way the run converts it.
#include "app/common/ScriptParser.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::Prepare();
    std::vector<ScriptCommand> commands;
    try {
        commands = ScriptParser::Parse(FuzzEnvironment::Text(data, size));
    } catch (const ScriptError&) {
        return 0;
    }
    for (const ScriptCommand& command : commands)
        for (size_t i = 0; i < command.args.size(); ++i)
            if (ScriptParser::ReadNumber(command.args[i])) command.Number(i);
    return 0;
}
