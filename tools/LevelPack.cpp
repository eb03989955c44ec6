/*
 * Gathers the round files of each chapter into one flat folder under randomly drawn level numbers.
 * Build collects a chapter's rounds in sorted order, draws numbers for them and copies round, map
 * and screenshot under the new names. The copies go into a ".part" folder that is renamed to the
 * output at the end, so a failure on the way leaves no output.
 */
#include "tools/LevelPack.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order; sorting lets the same random stream give the same
// numbering again. ext matters only when files are asked for.
std::vector<fs::path> Sorted(const fs::path& folder, bool folders, const std::string& ext = "") {
    std::vector<fs::path> list;
    for (const auto& e : fs::directory_iterator(folder))
        if (folders ? e.is_directory() : (e.is_regular_file() && e.path().extension() == ext)) list.push_back(e.path());
    std::sort(list.begin(), list.end());
    return list;
}

// Level numbers 1 ... n in a random order: repeated uniform picks until every one was taken.
std::vector<int> RandomNumbers(ToolRandom& random, int n) {
    std::vector<int> order;
    std::vector<char> taken(n, 0);
    while (static_cast<int>(order.size()) < n) {
        int k = random.Range(0, n);
        if (!taken[k]) taken[k] = 1, order.push_back(k + 1);
    }
    return order;
}

}  // namespace

bool LevelPack::Build(const std::string& source, const std::string& output, ToolRandom& random, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(source)) return error = source + "文件夹不存在", false;
    if (fs::exists(output)) return error = output + " exists already", false;
    const fs::path staging = output + ".part";
    fs::remove_all(staging, ec);
    try {
        fs::create_directories(staging);
        for (const fs::path& chapter : Sorted(source, true)) {
            struct Level {
                fs::path round, map;
            };
            std::vector<Level> levels;
            for (const fs::path& board : Sorted(chapter, true)) {
                if (!fs::exists(board / "map.json")) throw std::runtime_error(board.string() + " has no map.json");
                // A board without a "Round" folder is skipped, whereas a missing map.json aborts
                // the whole build.
                if (!fs::is_directory(board / "Round")) continue;
                for (const fs::path& round : Sorted(board / "Round", false, ".json"))
                    levels.push_back({round, board / "map.json"});
            }
            const std::string c = chapter.filename().string();
            fs::create_directories(staging / c);
            auto numbers = RandomNumbers(random, static_cast<int>(levels.size()));
            for (size_t i = 0; i < levels.size(); ++i) {
                // With chapter "3" and numbers {2, 1}, the first round becomes 3_2 and the second
                // 3_1.
                const std::string id = c + "_" + std::to_string(numbers[i]);
                fs::copy_file(levels[i].round, staging / c / (id + ".json"));
                fs::copy_file(levels[i].map, staging / c / (id + "_map.json"));
                fs::path shot = fs::path(levels[i].round).replace_extension(".png");
                if (fs::exists(shot)) fs::copy_file(shot, staging / c / (id + ".png"));
            }
        }
        fs::rename(staging, output);
    } catch (const std::exception& e) {
        fs::remove_all(staging, ec);
        return error = e.what(), false;
    }
    return true;
}
