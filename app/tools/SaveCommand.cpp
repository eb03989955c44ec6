/*
 * Adds the save subcommand with its list, get, set and delete actions on a player's key-value
 * store. Each action opens the store through OpenStore, and the ones that need existing data load
 * all pairs into a map first. Failures are thrown as ToolError, so an action that returns has done
 * its work. The actions share one SaveArgs, which is enough because exactly one of them is chosen
 * per run.
 */
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "app/tools/ToolCommands.h"
#include "platform/Engine.h"
#include "storage/ZRKSqliteData.h"

namespace {

struct SaveArgs {
    std::string dataDir, key, value;
};

// The player's store in `dataDir`, opened (and repaired) exactly as the game opens it.
// Reading commands refuse a folder without a store rather than creating one.
ZRKSqliteData& OpenStore(const std::string& dataDir, bool mayCreate) {
    // With an error code, a path that is missing or cannot be examined counts as not a folder
    // instead of throwing a filesystem exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) throw ToolError(dataDir + " is not a folder");
    // The folder has to be set before the file checks and shared() below, which take no path of
    // their own.
    platform::Engine::Get().SetPersistentDataPath(dataDir);
    // Either file is enough to go on; the command is refused only when both the main and the
    // backup file are absent.
    if (!mayCreate && !ZRKSqlite::hasFileData(ZRKSqliteData::MAIN_DB_FILE) &&
        !ZRKSqlite::hasFileData(ZRKSqliteData::BACKUP_DB_FILE))
        throw ToolError("no player store in " + dataDir);
    ZRKSqliteData* data = ZRKSqliteData::shared();
    if (!data) throw ToolError("the player store in " + dataDir + " cannot be opened");
    return *data;
}

std::map<std::string, std::string> AllPairs(ZRKSqliteData& data) {
    std::map<std::string, std::string> pairs;
    if (!data.fetchAllKey(pairs)) throw ToolError("the player store cannot be read");
    return pairs;
}

// Lets get and delete report an absent key by name. Without it, get would fail in pairs.at with a
// message that says nothing about the key.
void RequireKey(const std::map<std::string, std::string>& pairs, const std::string& key) {
    if (!pairs.count(key)) throw ToolError("no key \"" + key + "\" in the player store");
}

void List(const SaveArgs& args) {
    for (const auto& [key, value] : AllPairs(OpenStore(args.dataDir, false))) std::cout << key << '\t' << value << '\n';
}

void Get(const SaveArgs& args) {
    const auto pairs = AllPairs(OpenStore(args.dataDir, false));
    RequireKey(pairs, args.key);
    std::cout << pairs.at(args.key) << '\n';
}

void Set(const SaveArgs& args) {
    // The one action that may start from a folder without a store.
    ZRKSqliteData& data = OpenStore(args.dataDir, true);
    if (!data.setValueByKey(args.key, args.value)) throw ToolError("writing \"" + args.key + "\" failed");
    data.closeAllDB();
}

void Delete(const SaveArgs& args) {
    ZRKSqliteData& data = OpenStore(args.dataDir, false);
    // Checked before deleting, so a mistyped key is reported as an error and nothing is removed.
    RequireKey(AllPairs(data), args.key);
    if (!data.deleteKey(args.key)) throw ToolError("deleting \"" + args.key + "\" failed");
    data.closeAllDB();
}

// The callback holds its own share of args, which keeps the option targets alive through parsing.
// The subcommand is returned so the caller can add the positional arguments that differ between
// actions.
CLI::App* AddAction(CLI::App& save, const char* name, const char* description, const std::shared_ptr<SaveArgs>& args,
                    void (*action)(const SaveArgs&)) {
    auto* cmd = save.add_subcommand(name, description);
    cmd->add_option("--data-dir", args->dataDir, "the player's data folder (holding vault.db)")->required();
    cmd->callback([args, action] { action(*args); });
    return cmd;
}

ToolCommandRegistrar registrar([](CLI::App& app) {
    auto args = std::make_shared<SaveArgs>();
    auto* save = app.add_subcommand("save", "Read or edit a player's encrypted store (both files)");
    save->require_subcommand(1);
    AddAction(*save, "list", "Print every key and value, tab-separated", args, List);
    AddAction(*save, "get", "Print one value", args, Get)->add_option("KEY", args->key)->required();
    auto* set = AddAction(*save, "set", "Store a value", args, Set);
    set->add_option("KEY", args->key)->required();
    set->add_option("VALUE", args->value)->required();
    AddAction(*save, "delete", "Remove a key", args, Delete)->add_option("KEY", args->key)->required();
});

}  // namespace
