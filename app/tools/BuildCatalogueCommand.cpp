/*
 * Adds the build-catalogue subcommand, a thin front for CatalogueBuilder::Build that passes on
 * three paths and turns a false result into a ToolError with the builder's message.
 */
#include <memory>

#include "app/tools/ToolCommands.h"
#include "tools/CatalogueBuilder.h"

namespace {

struct CatalogueArgs {
    std::string pack, chapters, content;
};

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto a = std::make_shared<CatalogueArgs>();
    auto* cmd = app.add_subcommand("build-catalogue",
                                   "Turn a level pack and a chapter table into LevelConfig and the level documents");
    cmd->add_option("PACK", a->pack, "level pack folder")->required()->check(CLI::ExistingDirectory);
    cmd->add_option("CHAPTERS", a->chapters, "chapter table (JSON)")->required()->check(CLI::ExistingFile);
    // Unlike the two inputs, this folder is not checked for existence during parsing.
    cmd->add_option("CONTENT", a->content, "folder of the game's JSON documents")->required();
    cmd->callback([a] {
        std::string error;
        if (!CatalogueBuilder::Build(a->pack, a->chapters, a->content, error)) throw ToolError(error);
    });
});

}  // namespace
