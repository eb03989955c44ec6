/*
 * Adds the pack subcommand. Parsing fills a PackArgs, then the callback hands both folders and a
 * random source seeded from --seed to LevelPack::Build and turns a false return into a ToolError.
 */
#include <memory>

#include "app/tools/ToolCommands.h"
#include "tools/LevelPack.h"
#include "tools/ToolRandom.h"

namespace {

struct PackArgs {
    std::string source, output;
    uint32_t seed = 0;
};

ToolCommandRegistrar registrar([](CLI::App& app) {
    // Shared ownership, because the options and the callback use it after this lambda has
    // returned.
    auto a = std::make_shared<PackArgs>();
    auto* cmd = app.add_subcommand("pack", "Build a level pack: one level per round file, chapter by chapter");
    cmd->add_option("SOURCE", a->source, "folder of chapter folders holding board folders")->required();
    cmd->add_option("OUTPUT", a->output, "pack folder to create (must not exist)")->required();
    cmd->add_option("--seed", a->seed, "seed of the level numbering");
    cmd->callback([a] {
        ToolRandom random(a->seed);
        std::string error;
        if (!LevelPack::Build(a->source, a->output, random, error)) throw ToolError(error);
    });
});

}  // namespace
