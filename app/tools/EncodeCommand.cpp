/*
 * Adds the encode subcommand, which checks that a document is a JSON object, enciphers it and
 * writes the result.
 */
#include <nlohmann/json.hpp>

#include <memory>

#include "app/tools/ToolCommands.h"
#include "app/tools/ToolFiles.h"
#include "storage/ZRKDes.h"

namespace {

struct EncodeArgs {
    std::string in, out;
};

// The source bytes are enciphered as they are, so decoding gives back the very file.
void Encode(const EncodeArgs& args) {
    const ZRKDes::Bytes bytes = ToolFiles::Read(args.in);
    // The last argument turns exceptions off, so bad input comes back as a discarded value for the
    // next line to test. The parsed form serves the checks alone.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) throw ToolError(args.in + " is not JSON");
    // Valid JSON such as [1, 2] still stops here, because the top level must be an object.
    if (!doc.is_object()) throw ToolError(args.in + " is not a JSON object of tables");
    const ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(bytes);
    ToolFiles::WriteAtomic(args.out, std::string(cipher.begin(), cipher.end()));
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto args = std::make_shared<EncodeArgs>();
    auto* cmd = app.add_subcommand("encode", "Encipher a JSON configuration document");
    cmd->add_option("IN", args->in, "JSON document to read")->required();
    cmd->add_option("OUT", args->out, "enciphered document to write (.bytes)")->required();
    cmd->callback([args] { Encode(*args); });
});

}  // namespace
