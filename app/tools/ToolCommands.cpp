#include "app/tools/ToolCommands.h"

#include <vector>

namespace {
// Filled by the registrars before main runs; a function-local list avoids the order in
// which the files' statics are built.
std::vector<ToolCommand>& Commands() {
    static std::vector<ToolCommand> commands;
    return commands;
}
}  // namespace

void ToolCommands::Add(ToolCommand command) { Commands().push_back(std::move(command)); }

void ToolCommands::RegisterAll(CLI::App& app) {
    for (const ToolCommand& command : Commands()) command(app);
}
