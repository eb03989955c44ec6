/*
 * Draws one scene twice, once by collecting the frame and once item by item, and requires equal
 * pixels. The scene mixes cases that the two ways could treat differently. Each way has a renderer
 * and a target of its own, so the texture bytes counted for one hold nothing of the other's.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Engine.h"
#include "platform/draw/SdlRenderer.h"
#include "platform/draw/SpriteCache.h"
#include "platform/draw/TextCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/SceneShot.h"
#include "tests/support/engine/SoftwareTarget.h"

namespace {

std::vector<Uint32> Pixels(const SDL_Surface* s) {
    std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
    // Goes row by row, as pitch may exceed the width in bytes; s must have 32-bit pixels and stays
    // the caller's to free.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return out;
}

}  // namespace

class SdlRendererThroughTest : public SceneShot {};

// A screenshot is drawn through, item by item, its art let go as it goes: the picture must be
// the one a collected frame gives (clear colour, art hidden under opaque art, large art drawn
// from its raster, text with outlines), while the art held at the end stays within the budgets.
TEST_F(SdlRendererThroughTest, DrawingThroughGivesTheCollectedFramesPixelsHoldingLittleArt) {
    WriteSvg("backdrop", R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160" viewBox="0 0 90 160">
<rect width="90" height="160" fill="#3a7d44"/><circle cx="45" cy="60" r="30" fill="#f2d16b"/>
<rect y="120" width="90" height="40" fill="#8b5a2b" fill-opacity="0.8"/></svg>)");
    WriteSvg("leaf", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<circle cx="5" cy="5" r="4.5" fill="#2f9e44"/></svg>)");
    WriteSvg("card", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<rect width="10" height="10" fill="#ffffff"/><rect x="2" y="2" width="6" height="6" fill="#d9480f"/></svg>)");
    // Centred from -300 to 300 and 150 wide, they span -375 to 375, inside the card's -400 to 400.
    // The opaque backdrop added next covers them as well.
    for (float x : {-300.f, -100.f, 100.f, 300.f}) AddSprite("leaf", x, -300, 150, 150);  // under the card
    AddSprite("backdrop", 0, 0, 1100, 1900);
    AddSprite("card", 0, -300, 800, 300);
    AddSprite("leaf", 0, -300, 120, 120);
    AddSprite("leaf", 200, 400, 260, 260)->localEuler = {0, 0, 30};
    AddSprite("leaf", -200, 400, 260, 260)->GetComponent<platform::Sprite>()->alpha = 0.5f;
    AddSprite("", 0, 600, 500, 40)->GetComponent<platform::Sprite>()->color = {0.2f, 0.3f, 0.9f, 0.7f};
    auto* label = mRoot->AddChild("Title")->AddComponent<platform::Label>();
    label->text = "HARVEST";
    label->fontSize = 70;
    label->width = 700;
    label->height = 120;
    label->color = {1, 1, 1, 1};
    label->outline = {0, 0, 0, 1};
    // Guards the scene itself: were the backdrop not large at this size, drawing from its raster
    // would go untested.
    ASSERT_TRUE(platform::SpriteCache::Large(1100 * 1.f, 1900 * 1.f));

    const std::string data = platform::Engine::Get().DataPath();
    SoftwareTarget a(768, 1364), b(768, 1364);
    platform::SdlRenderer collecting(a.Renderer(), a.Surface()), through(b.Renderer(), b.Surface());
    collecting.Draw(platform::Engine::Get().Scene(), data);
    through.DrawThrough(platform::Engine::Get().Scene(), data);

    const std::vector<Uint32> want = Pixels(a.Surface()), got = Pixels(b.Surface());
    size_t differ = 0;
    // Counting gives a failure one number instead of a dump of a million pixels. Both targets have
    // the same size, so the indexes match.
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
    EXPECT_EQ(differ, 0u);
    // Shows that the scene is heavy enough: if collecting stayed within the budget too, the bound
    // on the next line would prove little.
    EXPECT_GT(collecting.TextureBytes(), platform::SpriteCache::BUDGET_BYTES);
    EXPECT_LE(through.TextureBytes(), platform::SpriteCache::BUDGET_BYTES + platform::TextCache::BUDGET_BYTES);
}
