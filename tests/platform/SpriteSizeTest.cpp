/*
 * Writes small SVG files into a temporary art folder, makes it the data path and checks the size
 * that NativeSize reads from each opening svg tag.
 */
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/ui/SpriteSize.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

class SpriteSizeTest : public EngineFixture {};

TEST_F(SpriteSizeTest, ReadsTheSizeFromTheSvgTag) {
    const auto art = mDataDir / "art";
    std::filesystem::create_directories(art / "sprites");
    platform::Engine::Get().SetDataPath(art.string());
    struct Case {
        const char* name;
        const char* tag;
        platform::Vec2 size;
    };
    // The names must match whole attributes: in SizeStroke a plain search for width would find the
    // 3 of stroke-width before the 64. A missing, non-numeric or negative size gives 0, and so
    // does one that stands only on an inner element.
    const Case cases[] = {
        {"SizePlain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", {120, 80}},
        {"SizeUnits", R"(<svg height="40.5px" width="12.25px" viewBox="0 0 1 1">)", {12.25f, 40.5f}},
        {"SizeStroke", R"(<svg stroke-width="3" width="64" line-height="9" height="32">)", {64, 32}},
        {"SizeMissing", R"(<svg viewBox="0 0 10 10">)", {0, 0}},
        {"SizeNotANumber", R"(<svg width="auto" height="-4">)", {0, 0}},
        {"SizeInBody", R"(<svg><rect width="5" height="6"/>)", {0, 0}},
    };
    for (const Case& c : cases) {
        // The temporary stream closes here, so the file is complete before it is read.
        std::ofstream(art / "sprites" / (std::string(c.name) + ".svg")) << c.tag << "</svg>";
        const platform::Vec2 size = platform::SpriteSize::NativeSize(c.name);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.name;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.name;
    }
    EXPECT_FLOAT_EQ(platform::SpriteSize::NativeSize("../SizePlain").x, 0);  // only the sprites folder
}

}  // namespace
