#pragma once
#include <CLI/CLI.hpp>

#include <functional>
#include <stdexcept>

// Each subcommand of cropfit-tools lives in its own file and adds itself here:
//
//   static ToolCommandRegistrar registrar([](CLI::App& app) {
//       auto* cmd = app.add_subcommand("board", "...");
//       cmd->callback([] { ... });   // throw ToolError to fail with exit code 1
//   });
using ToolCommand = std::function<void(CLI::App&)>;

class ToolCommands {
public:
    static void Add(ToolCommand command);
    static void RegisterAll(CLI::App& app);
};

struct ToolCommandRegistrar {
    explicit ToolCommandRegistrar(ToolCommand command) { ToolCommands::Add(std::move(command)); }
};

// A command that could not do its work; main prints the message and exits with 1.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
