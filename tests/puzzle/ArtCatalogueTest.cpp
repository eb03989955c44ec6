// The shipped art and sound: every sprite draws, every clip names art that exists, and every
// sound the game asks for is there in the expected format.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/Crop.h"
#include "tests/support/engine/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

fs::path DataDir() { return fs::path(SourceDir()) / "data"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Maps each sprite's file name without its extension to the full SVG text. The tests use the keys
// to ask whether a sprite exists and the values to compare art.
std::map<std::string, std::string> Sprites() {
    std::map<std::string, std::string> sprites;
    for (const auto& entry : fs::directory_iterator(DataDir() / "sprites"))
        if (entry.path().extension() == ".svg") sprites[entry.path().stem().string()] = ReadFile(entry.path());
    return sprites;
}

// The nesting of tags, so a truncated or hand-broken file is caught; empty when well formed.
std::string XmlNestingError(const std::string& text) {
    // Holds the names of the tags still open, innermost last. For "<svg><g></svg>" it grows to
    // svg, g; then the closing svg meets g on top and the result is "unexpected </svg>".
    std::vector<std::string> open;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        size_t end = text.find('>', at);
        if (end == std::string::npos) return "unterminated tag";
        std::string tag = text.substr(at + 1, end - at - 1);
        // The empty check comes first because the lines below read the tag's first and last
        // characters. Prologs, comments and doctypes open nothing, so they are passed over.
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        bool closing = tag[0] == '/';
        bool selfClosing = tag.back() == '/';
        std::string name = tag.substr(closing ? 1 : 0);
        // Cuts off the attributes and the slash of a self-closing tag: "path d=..." and "path/"
        // both give "path". With none of these characters present, the whole text is kept.
        name = name.substr(0, name.find_first_of(" \t\n/"));
        if (closing) {
            if (open.empty() || open.back() != name) return "unexpected </" + name + ">";
            open.pop_back();
        } else if (!selfClosing) {
            open.push_back(name);
        }
    }
    return open.empty() ? std::string() : "unclosed <" + open.back() + ">";
}

// Stops at the first pixel whose alpha is above zero. The surface must have four bytes per pixel,
// since that many are copied for each one; a narrower format would read past the last pixel.
bool HasVisiblePixel(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    bool visible = false;
    for (int y = 0; y < surface->h && !visible; ++y) {
        // Rows are stepped by pitch, not by width times pixel size, because SDL may pad the end of
        // a row.
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w && !visible; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, sizeof pixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            visible = a > 0;
        }
    }
    SDL_UnlockSurface(surface);
    return visible;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

TEST(ArtCatalogue, EverySpriteIsDrawableSvg) {
    auto sprites = Sprites();
    // Without this floor, an empty sprite folder would let the loop below pass without checking
    // anything.
    ASSERT_GT(sprites.size(), 100u);
    // The rasteriser ignores these silently, so art that relies on them would draw wrong. Its
    // dashed strokes read memory it never set: stray lines came and went between runs, so dashes
    // are drawn as separate strokes.
    const char* unsupported[] = {"<filter", "<mask", "<clipPath",       "<use", "<text", "<style",
                                 "<image",  "href=", "stroke-dasharray"};
    for (const auto& [name, text] : sprites) {
        SCOPED_TRACE(name);
        EXPECT_EQ(XmlNestingError(text), "");
        // A search from the end that may only match at position 0 is a starts-with test, so an XML
        // prolog or a blank before the root tag fails here.
        EXPECT_EQ(text.rfind("<svg ", 0), 0u);
        EXPECT_NE(text.find("viewBox=\""), std::string::npos);
        for (const char* tag : unsupported) EXPECT_EQ(text.find(tag), std::string::npos) << tag;

        // SDL reads straight from the string without copying it, so the text must outlive the
        // stream. The SVG loader leaves the stream open, hence the explicit close right after it.
        SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* surface = IMG_LoadSVG_RW(source);
        SDL_RWclose(source);
        // This has to stop the test, because the checks that follow read through the surface
        // pointer.
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        EXPECT_TRUE(HasVisiblePixel(surface));
        SDL_FreeSurface(surface);
    }
}

TEST(ArtCatalogue, CatalogueListsEverySpriteAndNamesShareTheirArt) {
    auto sprites = Sprites();
    std::istringstream catalogue(ReadFile(DataDir() / "sprites" / "CATALOGUE.txt"));
    std::set<std::string> listed;
    std::string line;
    // The part of the catalogue being read. The first blank line ends the header, and the two
    // later parts start at their heading lines; blank lines after the header change nothing.
    enum { eHeader, eSprites, eAliases, eClips } part = eHeader;
    while (std::getline(catalogue, line)) {
        if (line.rfind("Names the screens use", 0) == 0)
            part = eAliases;
        else if (line.rfind("Animation clips", 0) == 0)
            part = eClips;
        else if (line.empty() && part == eHeader)
            part = eSprites;
        // Entries are recognised by a run of two spaces, so headings and prose must not contain
        // one, or their first word would be listed as a sprite. Clip lines are left out because
        // they do not name sprite files.
        if (line.empty() || line.find("  ") == std::string::npos || part == eClips) continue;
        std::istringstream words(line);
        std::string name, eq, target;
        words >> name >> eq >> target;
        listed.insert(name);
        if (part == eAliases && eq == "=") {
            ASSERT_TRUE(sprites.count(target)) << name << " = " << target;
            // Indexing by a name that has no file adds an empty text to the map, so a missing
            // alias shows up here as a difference from its target and not in the set comparison
            // below.
            EXPECT_EQ(sprites[name], sprites[target]) << name << " drifted from " << target;
        }
    }
    std::set<std::string> files;
    for (const auto& entry : sprites) files.insert(entry.first);
    // Equality works both ways: it fails for a sprite file the catalogue leaves out and for a
    // listed name without a file.
    EXPECT_EQ(listed, files);
}

TEST(ArtCatalogue, ClipsAreOrderedAndShowExistingSprites) {
    auto sprites = Sprites();
    auto doc = nlohmann::json::parse(ReadFile(DataDir() / "animations.json"));
    const auto& clips = doc.at("clips");
    for (const auto& [name, clip] : clips.items()) {
        SCOPED_TRACE(name);
        double duration = clip.at("duration").get<double>();
        EXPECT_GT(duration, 0);
        EXPECT_TRUE(clip.at("loop").is_boolean());
        const auto& keys = clip.at("keys");
        ASSERT_FALSE(keys.empty());
        // Starting at time 0 with a sprite means there is something to show from the clip's first
        // moment.
        EXPECT_EQ(keys[0].at("t").get<double>(), 0.0);
        EXPECT_TRUE(keys[0].contains("sprite"));
        double last = 0;
        for (const auto& key : keys) {
            double t = key.at("t").get<double>();
            // Equal times are allowed, so two keys may share a moment; only a step back in time
            // fails. Times 0, 0.5, 0.5, 1 pass in a clip of duration 1, while 0, 0.5, 0.4 does
            // not.
            EXPECT_GE(t, last);
            EXPECT_LE(t, duration);
            last = t;
            for (const char* field : {"scale", "alpha", "x", "y", "rotation"}) {
                if (key.contains(field)) {
                    EXPECT_TRUE(key[field].is_number()) << field;
                }
            }
            if (key.contains("sprite")) {
                EXPECT_TRUE(sprites.count(key["sprite"].get<std::string>())) << key;
            }
        }
    }

    // What the game plays: on every crop, and on the level's and screens' animated objects.
    std::vector<std::string> played = {
        "Obstacle/SLYS_sl1",  "Obstacle/SLYS_sl2",  "Obstacle/SLYS_sl3",    "Obstacle/SLYS_sl4", "Obstacle/XWST_dj",
        "Obstacle/XWST_xc",   "Cloud/animation",    "Sun/animation",        "Harvest/NCPTSH",    "Harvest/NCPTSH2",
        "Harvest/NCPTSH3",    "Role/SLJS_TC",       "Role/SLJS_DJ",         "Role/SLJS_TZ",      "RewardRole/ZSJM_TC",
        "RewardRole/ZSJM_DJ", "RewardRole/ZSJM_TZ", "Puppet/FMDH_chuchang", "Puppet/FMDH_dj",    "QuestBtn/JLDJ",
        "QuestBtn/HXDJ",      "UnlockAni/JSHB",     "DiamondLight/ZS"};
    // Crop values start at 1 and CROP_COUNT itself is included. Each crop needs three stage
    // sprites, with its name in lower case, and seven clips, with its name as CropName gives it.
    for (int value = 1; value <= CROP_COUNT; ++value) {
        std::string crop = CropName(static_cast<Crop>(value));
        for (int stage = 1; stage <= 3; ++stage)
            EXPECT_TRUE(sprites.count("crop_" + Lower(crop) + "_" + std::to_string(stage))) << crop << stage;
        for (int n = 1; n <= 7; ++n) played.push_back(crop + "/CM_CZ_" + std::to_string(n));
    }
    for (const auto& name : played) EXPECT_TRUE(clips.contains(name)) << name;
}

TEST(ArtCatalogue, SoundsAreSmallMonoClips) {
    const fs::path audio = DataDir() / "audio";
    for (const char* name : {"Button", "SelectPiece", "Drag2Map", "DragBack", "Tips", "FinishLevel", "Settlement",
                             "GetReward", "UnlockCup"})
        EXPECT_TRUE(fs::exists(audio / (std::string(name) + ".wav"))) << name;
    for (const char* name : {"BGM", "BGM_Win"}) {
        std::string music = ReadFile(audio / (std::string(name) + ".ogg"));
        // Only the Ogg page marker at the start and the size are checked; the music is not
        // decoded.
        EXPECT_EQ(music.rfind("OggS", 0), 0u) << name;
        EXPECT_LT(music.size(), 600u * 1024) << name;
    }
    for (const auto& entry : fs::directory_iterator(audio)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string wav = ReadFile(entry.path());
        // The usual header of a PCM file takes 44 bytes, so passing this keeps the fixed offsets
        // below, the last of which reads bytes 34 and 35, inside the string.
        ASSERT_GE(wav.size(), 44u);
        EXPECT_LT(wav.size(), 100u * 1024);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // Requiring the format chunk to come directly after the RIFF header is what makes the
        // fixed offsets below valid.
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        auto u16 = [&](size_t at) {
            // WAV numbers are little-endian. The casts to Uint8 come before the shift because a
            // negative char would otherwise spread its sign over the upper bits. For the sample
            // rate, bytes 0x22 0x56 give 0x5622 = 22050.
            return static_cast<unsigned>(static_cast<Uint8>(wav[at]) | static_cast<Uint8>(wav[at + 1]) << 8);
        };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(u16(20), 1u);      // PCM
        EXPECT_EQ(u16(22), 1u);      // mono
        EXPECT_EQ(u32(24), 22050u);  // sample rate
        EXPECT_EQ(u16(34), 16u);     // bits per sample
    }
}
