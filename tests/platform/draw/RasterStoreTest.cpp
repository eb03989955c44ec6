/*
 * Checks that rasters of SVG art are kept on disk and read back by later starts. A start is played
 * by a new sprite cache over the same player's folder, so what a second cache draws without
 * raising its Rasterised() count came from a kept file. Pixels are compared with those of a cache
 * that keeps nothing, and the captured log shows what was reported. The last two tests drive the
 * store directly, for its file names and its size bound.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/Log.h"
#include "platform/draw/RasterStore.h"
#include "platform/draw/SpriteCache.h"
#include "tests/support/engine/SceneShot.h"
#include "tests/support/engine/SoftwareTarget.h"

namespace fs = std::filesystem;

namespace {

// Art from more than 8 KB of SVG, like the backdrops: its flatness probe is kept too.
std::string Backdrop(const char* sky) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160" viewBox="0 0 90 160">)";
    svg += fmt::format(R"(<rect width="90" height="160" fill="{}"/>)", sky);
    // Each circle takes at least 63 characters, so 200 of them pass 12,000 and clear the 8 KB
    // mark. The numbers depend on i alone, so two backdrops differ in nothing but the sky.
    for (int i = 0; i < 200; ++i)
        svg += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#{:06x}" fill-opacity="0.7"/>)", i * 37 % 90,
                           i * 53 % 160, 2 + i % 7, i * 0x3a5f1 % 0xffffff);
    return svg + "</svg>";
}

struct Raster {
    SDL_PixelFormatEnum format;
    int w, h;
    std::vector<Uint8> bytes;
    bool operator==(const Raster&) const = default;
};

// Copies the surface and then frees it, so s must not be null and the caller must not touch it
// afterwards.
Raster Take(SDL_Surface* s) {
    Raster r{static_cast<SDL_PixelFormatEnum>(s->format->format), s->w, s->h, {}};
    for (int y = 0; y < s->h; ++y) {
        // Rows start pitch bytes apart, which may be more than w * 4; copying the pixels alone
        // keeps padding out of the comparison. The 4 assumes a 32-bit format.
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        r.bytes.insert(r.bytes.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return r;
}

}  // namespace

class RasterStoreTest : public SceneShot {
protected:
    static constexpr float W = 300, H = 500;

    // A start's sprite cache: the art folder, and the player's folder keeping rasters.
    std::unique_ptr<platform::SpriteCache> Start(const std::string& persistent) {
        auto cache = std::make_unique<platform::SpriteCache>(mTarget.Renderer());
        cache->SetRoot(mArt.string());
        cache->SetStore(persistent);
        return cache;
    }
    std::unique_ptr<platform::SpriteCache> Start() { return Start(mDataDir.string()); }
    // The art as a start with no kept rasters draws it.
    Raster Fresh(const std::string& name) { return Take(Start("")->Raster(name, W, H)); }
    fs::path Folder() const { return mDataDir / "cache" / "sprites"; }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code, a folder that is not there gives an empty list instead of an
        // exception. Temporary files would be listed too.
        for (const auto& entry : fs::directory_iterator(Folder(), ec)) files.push_back(entry.path());
        return files;
    }
    fs::path KeptFile(const std::string& name) const {
        platform::RasterStore store;
        store.SetFolder(mDataDir.string());
        // The cache files a raster under its bucketed size, so the path has to be built from the
        // same buckets.
        return store.FileOf(name, platform::SpriteCache::Bucket(W), platform::SpriteCache::Bucket(H));
    }

    SoftwareTarget mTarget{16, 16};
    platform::LogCapture mLog;
};

// A returning start reads its costly art back, flatness probe and all, through both paths: the
// window's textures and the screenshots' rasters, with the very bytes a fresh raster has.
TEST_F(RasterStoreTest, AReturningStartDrawsKeptArtWithoutRasterisingIt) {
    WriteSvg("farm", Backdrop("#9fd3f0"));
    WriteSvg("icon",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="3"/></svg>)");
    const Raster fresh = Fresh("farm");
    auto first = Start();
    ASSERT_NE(first->Get("farm", W, H), nullptr);
    ASSERT_NE(first->Get("icon", 40, 40), nullptr);
    EXPECT_EQ(first->Rasterised(), 3u);  // the probe, the art, the icon
    EXPECT_EQ(Kept().size(), 2u);        // a small icon is quicker drawn than read

    // The first cache is still alive here, so its files must have been written while it drew, not
    // when it ends.
    auto again = Start();
    ASSERT_NE(again->Get("farm", W, H), nullptr);
    EXPECT_EQ(Take(again->Raster("farm", W, H)), fresh);
    EXPECT_EQ(again->Rasterised(), 0u);
    EXPECT_FALSE(mLog.Contains(platform::LogLevel::Warning, ""));

    // No player's folder, nothing kept.
    fs::remove_all(mDataDir / "cache");
    Take(Start("")->Raster("farm", W, H));
    EXPECT_FALSE(fs::exists(mDataDir / "cache"));
}

TEST_F(RasterStoreTest, ArtChangedSinceItWasKeptIsRasterisedAnew) {
    WriteSvg("farm", Backdrop("#9fd3f0"));
    Take(Start()->Raster("farm", W, H));
    const fs::path svg = mArt / "sprites" / "farm.svg";
    const auto written = fs::last_write_time(svg);
    WriteSvg("farm", Backdrop("#f0c89f"));  // the same size, another sky
    // The new art has the same length as the old, and a quick rewrite could land on the same
    // timestamp, so the time is moved on by two seconds to make the change visible.
    fs::last_write_time(svg, written + std::chrono::seconds(2));

    auto again = Start();
    EXPECT_EQ(Take(again->Raster("farm", W, H)), Fresh("farm"));
    // The probe and the art again; Fresh uses a cache of its own, so its work is not counted here.
    EXPECT_EQ(again->Rasterised(), 2u);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Info, "was made from older art"));
    auto third = Start();
    Take(third->Raster("farm", W, H));
    EXPECT_EQ(third->Rasterised(), 0u);
}

// A file that is not what was written is never drawn: it is reported once, naming it, and a
// fresh raster takes its place.
TEST_F(RasterStoreTest, ADamagedKeptFileIsReportedOnceAndReplaced) {
    WriteSvg("farm", Backdrop("#9fd3f0"));
    const Raster fresh = Fresh("farm");
    const fs::path file = KeptFile("farm");
    // Inverts one bit of the byte at offset, which must lie inside the file. The length stays as
    // it was, so a check of the size alone would miss the damage.
    const auto flip = [&](std::streamoff offset) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(offset);
        const char c = static_cast<char>(f.get() ^ 0x10);
        // get() moved the position on by one, and a file stream needs a seek between reading and
        // writing.
        f.seekp(offset);
        f.put(c);
    };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"cut short", [&] { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"emptied", [&] { fs::resize_file(file, 0); }},
        {"a byte more", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << 'x'; }},
        {"a pixel flipped", [&] { flip(static_cast<std::streamoff>(fs::file_size(file) / 2)); }},
        {"its header's width changed", [&] { flip(44); }},
        {"another program's file", [&] { std::ofstream(file, std::ios::binary) << "PK\3\4 not a raster at all"; }},
        {"a link", [&] { fs::remove(file), fs::create_symlink(mArt / "sprites" / "farm.svg", file); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // The first round writes the file; later rounds find the good one that the round before
        // left, so each damage starts from a sound file.
        Take(Start()->Raster("farm", W, H));
        damage();
        mLog.Clear();
        auto again = Start();
        EXPECT_EQ(Take(again->Raster("farm", W, H)), fresh);
        EXPECT_EQ(again->Rasterised(), 1u);  // the probe is sound
        EXPECT_EQ(mLog.Count(file.string()), 1u);
        EXPECT_TRUE(mLog.Contains(platform::LogLevel::Warning, file.string()));
        auto third = Start();
        EXPECT_EQ(Take(third->Raster("farm", W, H)), fresh);
        EXPECT_EQ(third->Rasterised(), 0u);
        EXPECT_EQ(mLog.Count(file.string()), 1u);
        // symlink_status does not follow links, so a link left in place fails here, where plain
        // status would accept the SVG it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    }
}

// A folder that takes no writes costs the run its kept rasters, not its art: one warning.
TEST_F(RasterStoreTest, AFolderThatTakesNoWritesIsReportedOnceAndTheArtStillDraws) {
    WriteSvg("farm", Backdrop("#9fd3f0"));
    const Raster fresh = Fresh("farm");
    const fs::path elsewhere = mDataDir / "elsewhere";
    fs::create_directories(elsewhere);
    struct rlimit unlimited {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const std::pair<const char*, std::function<void(const fs::path&)>> folders[] = {
        {"a file where the cache goes", [](const fs::path& player) { std::ofstream(player / "cache") << "x"; }},
        {"a link where the cache goes",
         [&](const fs::path& player) { fs::create_directory_symlink(elsewhere, player / "cache"); }},
        {"a full disk",
         [&](const fs::path&) {
             // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, the
             // write just fails with an error.
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = unlimited;
             // Lowering the soft limit alone lets it be raised again without privileges.
             small.rlim_cur = 4096;  // less than any raster: its write fails as on a full disk
             setrlimit(RLIMIT_FSIZE, &small);
         }},
    };
    for (const auto& [what, block] : folders) {
        SCOPED_TRACE(what);
        const fs::path player = mDataDir / what;
        fs::create_directories(player);
        block(player);
        mLog.Clear();
        // Two starts draw two sizes each, yet one warning is expected, so the memory of having
        // reported must outlive a single cache.
        for (int start = 0; start < 2; ++start) {
            auto cache = Start(player.string());
            EXPECT_EQ(Take(cache->Raster("farm", W, H)), fresh);
            EXPECT_NE(cache->Get("farm", W * 2, H * 2), nullptr);
        }
        // The limit holds for the whole process. An ASSERT in the loop above would return early
        // and leave it lowered.
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_EQ(mLog.Count("cannot be kept"), 1u);
        EXPECT_EQ(mLog.Records().size(), 1u);
        // Where cache is a plain file, the iterator fails through ec and the loop has nothing to
        // visit. In the other rounds even a leftover temporary file counts as a failure.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(player / "cache", ec))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
}

TEST_F(RasterStoreTest, NoSpriteNameMakesAFileOutsideTheFolder) {
    platform::RasterStore store;
    store.SetFolder(mDataDir.string());
    for (const char* name : {"farm", "bg/farm", "..", "../../etc/passwd", "a%2Fb", "with space.svg"}) {
        const fs::path file = store.FileOf(name, 64, 64);
        EXPECT_EQ(file.parent_path(), Folder()) << name;
        EXPECT_EQ(file.filename().string().find(".."), std::string::npos) << name;
    }
    // The escape sign must be escaped itself, or a/b and a%2Fb would share one file.
    EXPECT_NE(store.FileOf("a/b", 64, 64), store.FileOf("a%2Fb", 64, 64));
    EXPECT_EQ(store.FileOf(std::string(300, 'a'), 64, 64), "");
}

// The folder stays within its bound, the least recently used (written or read) going first,
// and temporary files left by a run that ended while writing are cleared.
TEST_F(RasterStoreTest, TheFolderKeepsItsBoundDroppingTheLeastRecentlyUsed) {
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    std::memset(raster->pixels, 0x5a, static_cast<size_t>(raster->pitch) * 64);
    // 16,384 bytes of pixels plus up to 200 for the rest of the file. Three such files give a
    // bound of 49,752 bytes, which a fourth raster breaks, as the pixels of four take 65,536.
    const uint64_t file = 64 * 64 * 4 + 200;
    platform::RasterStore store(file * 3);
    store.SetFolder(mDataDir.string());
    const platform::RasterStore::Source source{1234, 5678};
    const auto now = fs::file_time_type::clock::now();
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        store.Keep(names[i], 64, 64, source, raster);
        // Set after Keep, whose writing gives the file a new time: a becomes three hours old, b
        // two and c one.
        fs::last_write_time(store.FileOf(names[i], 64, 64), now - std::chrono::hours(3 - i));
    }
    const fs::path abandoned = Folder() / "d@64x64.raster.999.tmp";
    std::ofstream(abandoned) << "half";
    fs::last_write_time(abandoned, now - std::chrono::hours(1));
    // Should Find miss, a would stay the oldest and be dropped in b's place, which the list below
    // would show.
    SDL_FreeSurface(store.Find("a", 64, 64, source));  // used: b is now the oldest

    store.Keep("d", 64, 64, source, raster);
    std::vector<std::string> left;
    uint64_t bytes = 0;
    for (const fs::path& p : Kept()) left.push_back(p.filename().string()), bytes += fs::file_size(p);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a@64x64.raster", "c@64x64.raster", "d@64x64.raster"}));
    EXPECT_LE(bytes, file * 3);
    SDL_FreeSurface(raster);
}
