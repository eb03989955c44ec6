/*
 * Builds the command line from the registered subcommands, runs the chosen one during parse, and
 * maps the outcome to an exit code. A ToolError thrown by a callback passes the inner handler and
 * is reported by the outer one.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/tools/ToolCommands.h"
#include "platform/Log.h"

// Exit codes: 0 done, 1 the command failed, 2 the command line was wrong.
int main(int argc, char** argv) {
    try {
        CLI::App app{"Cropfit makers' tools"};
        app.require_subcommand(1);
        ToolCommands::RegisterAll(app);
        platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError& e) {
            // exit prints the help or the error text; a help request returns 0 and stays a
            // success.
            return app.exit(e) == 0 ? 0 : 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "cropfit-tools: " << e.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "cropfit-tools: unexpected failure\n";
        return 1;
    }
    return 0;
}
