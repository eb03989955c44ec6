/*
 * Adds the decode subcommand, which reads an enciphered document, deciphers it and writes the JSON
 * text to a file or to standard output; a failed check raises a ToolError that begins with the
 * input path.
 */
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

#include "app/tools/ToolCommands.h"
#include "app/tools/ToolFiles.h"
#include "storage/JsonDesCfgParser.h"

namespace {

struct DecodeArgs {
    std::string in, out;
};

void Decode(const DecodeArgs& args) {
    std::string error;
    auto text = JsonDesCfgParser::DecipherDocument(ToolFiles::Read(args.in), error);
    if (!text) throw ToolError(args.in + " " + error);
    // Text that deciphers but is not JSON is refused before any output, so an existing OUT keeps
    // its content.
    if (!nlohmann::json::accept(*text)) throw ToolError(args.in + " does not decipher to JSON");
    if (args.out.empty())
        std::cout << *text;
    else
        ToolFiles::WriteAtomic(args.out, *text);
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto args = std::make_shared<DecodeArgs>();
    auto* cmd = app.add_subcommand("decode", "Decipher a configuration document back to JSON");
    cmd->add_option("IN", args->in, "enciphered document to read (.bytes)")->required();
    cmd->add_option("OUT", args->out, "JSON file to write (default: standard output)");
    cmd->callback([args] { Decode(*args); });
});

}  // namespace
