/*
 * Builds small scenes from art the test writes itself and checks the rendered pixels. Sprites go
 * under a panel on the root node, Shoot renders the scene to a file and loads it back, and Pixel
 * and At read the surface it keeps. They need a successful Shoot first. SameColor compares with a
 * tolerance and prints both colours on a mismatch.
 */
#include "tests/support/engine/SceneShot.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

void SceneShot::SetUp() {
    EngineFixture::SetUp();
    mArt = mDataDir / "art";
    std::filesystem::create_directories(mArt / "sprites");
    // Text is drawn with the typefaces the game ships.
    std::filesystem::create_directory_symlink(BinDir() + "/data/fonts", mArt / "fonts");
    // Replaces the shipped art set by the base fixture, so sprites come from the test's own
    // folder.
    platform::Engine::Get().SetDataPath(mArt.string());
    mRoot = platform::Engine::Get().Scene()->AddChild("Root");
    mRoot->AddComponent<platform::Panel>();
}

void SceneShot::TearDown() {
    if (mShot) SDL_FreeSurface(mShot);
    EngineFixture::TearDown();
}

void SceneShot::WriteSvg(const std::string& name, const std::string& body) {
    std::ofstream(mArt / "sprites" / (name + ".svg")) << body;
}

platform::Node* SceneShot::AddSprite(const std::string& name, float x, float y, float w, float h) {
    platform::Node* node = mRoot->AddChild(name.empty() ? "Plain" : name);
    node->localPosition = {x, y, 0};
    auto* sprite = node->AddComponent<platform::Sprite>();
    sprite->spriteName = name;
    sprite->width = w;
    sprite->height = h;
    return node;
}

bool SceneShot::Shoot(const std::string& file) {
    auto& engine = platform::Engine::Get();
    std::string path = (mDataDir / "shots" / file).string();
    if (!engine.GetBackend().Screenshot(engine.Scene(), path)) return false;
    if (mShot) SDL_FreeSurface(mShot);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // Loaded images can have other layouts; this one guarantees the byte order R, G, B, A that
    // Pixel relies on.
    mShot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return mShot != nullptr;
}

SDL_Color SceneShot::Pixel(int x, int y) const {
    // Rows may be padded, so the step between them is the pitch in bytes, not the width times 4.
    // Coordinates must lie inside the image.
    const auto* row = static_cast<const Uint8*>(mShot->pixels) + y * mShot->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

SDL_Color SceneShot::At(float x, float y) const {
    // Image rows count downwards from the top left, so y is subtracted: At(10, 20) reads 10 pixels
    // right of the centre and 20 above it. This takes one pixel per design unit.
    return Pixel(static_cast<int>(platform::DESIGN_WIDTH / 2 + x), static_cast<int>(platform::DESIGN_HEIGHT / 2 - y));
}

::testing::AssertionResult SameColor(SDL_Color a, SDL_Color e, int tolerance) {
    // The limit is inclusive: with a tolerance of 3, 100 matches 103 but not 104. Alpha has to
    // match as well.
    auto near = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    if (near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && near(a.a, e.a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
                                         << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ","
                                         << int(e.a) << ")";
}
