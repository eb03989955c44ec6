/*
 * Renders small scenes without a window and checks the colours of single pixels in the saved
 * picture. Each test writes its art, builds nodes under the root, calls Shoot and then samples the
 * result. At takes design coordinates, with the origin in the centre and y up, while Pixel takes
 * picture coordinates from the top left. The picture is 768 by 1364, so design point (x, y) lies
 * at pixel (384 + x, 682 - y). Log counts show which problems were reported, and how often.
 */
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/draw/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/SceneShot.h"

using platform::SdlRenderer;

namespace {

const char* SQUARE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
<rect width="100" height="100" fill="#{0}"/></svg>)";

// Puts a six-digit hex colour in place of the three characters {0}, behind the # that the template
// already holds.
std::string Square(const std::string& rgb) {
    std::string s = SQUARE;
    s.replace(s.find("{0}"), 3, rgb);
    return s;
}

constexpr SDL_Color RED{255, 0, 0, 255}, WHITE{255, 255, 255, 255}, BLUE{0, 0, 255, 255};

}  // namespace

class HeadlessScreenshotTest : public SceneShot {};

TEST_F(HeadlessScreenshotTest, DrawsSpritesTintedAndPlacedInDesignSpace) {
    WriteSvg("red", Square("ff0000"));
    WriteSvg("white", Square("ffffff"));
    AddSprite("red", -200, 300, 200, 100);
    // The tint multiplies the art's colour, so white art with a blue tint comes out blue; coloured
    // art would not show the tint as plainly.
    AddSprite("white", 200, 300, 100, 100)->GetComponent<platform::Sprite>()->color = {0, 0, 1, 1};
    // Rotated a quarter turn: a tall bar where the widget is wide.
    AddSprite("white", 0, -200, 300, 20)->localEuler = {0, 0, 90};

    ASSERT_TRUE(Shoot());
    EXPECT_EQ(mShot->w, 768);
    EXPECT_EQ(mShot->h, 1364);
    EXPECT_TRUE(SameColor(At(-200, 300), RED));
    // The sprite spans x -300 to -100 and y 250 to 350, so this point is 10 units inside its top
    // left corner.
    EXPECT_TRUE(SameColor(At(-290, 340), RED));
    EXPECT_TRUE(SameColor(At(-310, 300), SdlRenderer::BACKGROUND));  // just left of it
    EXPECT_TRUE(SameColor(At(200, 300), BLUE));
    // Turned, the 300 by 20 sprite spans x -10 to 10 and y -350 to -50. This point is covered only
    // because of the turn, and the next one would be covered only without it.
    EXPECT_TRUE(SameColor(At(0, -80), WHITE));
    EXPECT_TRUE(SameColor(At(100, -200), SdlRenderer::BACKGROUND));
    EXPECT_TRUE(SameColor(Pixel(2, 2), SdlRenderer::BACKGROUND));
}

TEST_F(HeadlessScreenshotTest, FillAmountFlipAlphaAndPlainRectangles) {
    WriteSvg("white", Square("ffffff"));
    // A half-full bar shows its left half only.
    AddSprite("white", 0, 400, 200, 40)->GetComponent<platform::Sprite>()->fillAmount = 0.5f;
    // No sprite name: a plain rectangle in the widget colour.
    AddSprite("", 0, 0, 100, 100)->GetComponent<platform::Sprite>()->color = {1, 0, 0, 1};
    // Half transparent white over the background.
    AddSprite("white", 0, -400, 100, 100)->GetComponent<platform::Sprite>()->alpha = 0.5f;

    ASSERT_TRUE(Shoot());
    EXPECT_TRUE(SameColor(At(-50, 400), WHITE));
    EXPECT_TRUE(SameColor(At(50, 400), SdlRenderer::BACKGROUND));
    EXPECT_TRUE(SameColor(At(0, 0), RED));
    SDL_Color bg = SdlRenderer::BACKGROUND;
    // Alpha 0.5 gives the mean of white and the background in each channel; the tolerance of 4
    // allows for rounding in the blend.
    SDL_Color half{Uint8((bg.r + 255) / 2), Uint8((bg.g + 255) / 2), Uint8((bg.b + 255) / 2), 255};
    EXPECT_TRUE(SameColor(At(0, -400), half, 4));
}

TEST_F(HeadlessScreenshotTest, ScrollViewClipHidesWhatLiesOutside) {
    WriteSvg("red", Square("ff0000"));
    platform::Node* view = mRoot->AddChild("View");
    auto* panel = view->AddComponent<platform::Panel>();
    // The clip is centred on the view and reaches 50 units each way, while the sprite reaches 150.
    // The points at 120 are therefore inside the sprite and outside the clip.
    panel->clipWidth = 100;
    panel->clipHeight = 100;
    platform::Node* item = view->AddChild("Item");
    auto* sprite = item->AddComponent<platform::Sprite>();
    sprite->spriteName = "red";
    sprite->width = 300;
    sprite->height = 300;

    ASSERT_TRUE(Shoot());
    EXPECT_TRUE(SameColor(At(0, 0), RED));
    EXPECT_TRUE(SameColor(At(40, -40), RED));
    EXPECT_TRUE(SameColor(At(120, 0), SdlRenderer::BACKGROUND));
    EXPECT_TRUE(SameColor(At(0, 120), SdlRenderer::BACKGROUND));
}

TEST_F(HeadlessScreenshotTest, MissingUnreadableAndRefusedSpritesDrawMagentaAndLogOnce) {
    // This file exists but cannot be parsed, which must be reported differently from a file that
    // is absent.
    WriteSvg("broken", "<svg this is not");
    // Art outside the sprite folder must not be reachable by name.
    std::ofstream(mArt / "secret.svg") << Square("00ff00");
    AddSprite("nope", -200, 0, 100, 100);
    AddSprite("broken", 0, 0, 100, 100);
    AddSprite("../secret", 200, 0, 100, 100);

    ASSERT_TRUE(Shoot("one.png"));
    // The second shot asks for the same three sprites again, so a count of 1 below shows that a
    // failure is logged once per name and not once per frame.
    ASSERT_TRUE(Shoot("two.png"));
    for (float x : {-200.f, 0.f, 200.f}) EXPECT_TRUE(SameColor(At(x, 0), SdlRenderer::MISSING)) << x;
    EXPECT_EQ(mLog.Count("Sprite missing: nope"), 1u);
    EXPECT_EQ(mLog.Count("Sprite unreadable: broken"), 1u);
    EXPECT_EQ(mLog.Count("Sprite name refused: \"../secret\""), 1u);
}

TEST_F(HeadlessScreenshotTest, LabelDrawsColouredTextInsideItsRectangle) {
    platform::Node* node = mRoot->AddChild("Title");
    node->localPosition = {0, 200, 0};
    auto* label = node->AddComponent<platform::Label>();
    label->text = "HARVEST";
    label->bold = true;
    label->fontSize = 80;
    label->width = 700;
    label->height = 120;
    label->color = {0, 0, 1, 1};

    ASSERT_TRUE(Shoot());
    int blue = 0, outside = 0;
    for (int y = 0; y < mShot->h; y += 2)
        for (int x = 0; x < mShot->w; x += 2) {
            SDL_Color c = Pixel(x, y);
            // Keeps nearly pure blue only; the blended pixels at the edges of the letters are not
            // counted.
            if (c.b < 200 || c.r > 60 || c.g > 60) continue;
            // The label's centre (0, 200) is pixel (384, 482), and its 700 by 120 rectangle
            // reaches 350 and 60 pixels from there.
            bool inside = x >= 34 && x <= 734 && y >= 482 - 60 && y <= 482 + 60;
            (inside ? blue : outside)++;
        }
    // Sampling every second pixel both ways sees a quarter of the picture, so 300 hits stand for
    // about 1200 blue pixels.
    EXPECT_GT(blue, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(SameColor(At(0, 0), SdlRenderer::BACKGROUND));
}

// Text is drawn only with the typefaces shipped in the game's data, never a system folder's.
TEST_F(HeadlessScreenshotTest, WithoutItsFontsTheGameSkipsTextWithAWarning) {
    // This call removes a link, a file or an empty folder; on a folder with contents it would
    // throw.
    std::filesystem::remove(mArt / "fonts");
    auto* label = mRoot->AddChild("Title")->AddComponent<platform::Label>();
    label->text = "HARVEST";
    label->fontSize = 80;
    label->width = 700;
    label->height = 120;
    label->color = {0, 0, 1, 1};
    ASSERT_TRUE(Shoot());
    ASSERT_TRUE(Shoot());
    EXPECT_TRUE(SameColor(At(0, 0), SdlRenderer::BACKGROUND));
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Warning, "Font not available, text is not drawn"));
    EXPECT_EQ(mLog.Count("Font not available"), 1u);  // once, not every frame
}

TEST_F(HeadlessScreenshotTest, UnwritablePathFailsWithAnError) {
    // A regular file stands where the path needs a folder, so the write fails even for a user whom
    // permissions would not stop.
    std::ofstream(mDataDir / "file") << "x";
    auto& engine = platform::Engine::Get();
    EXPECT_FALSE(engine.GetBackend().Screenshot(engine.Scene(), (mDataDir / "file" / "shot.png").string()));
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Screenshot could not be written"));
}

// SDL_image keeps the parse of an SVG it rejects (16 bytes per broken file, once per name here).
extern "C" const char* __lsan_default_suppressions() { return "leak:platform::SpriteCache::Get\n"; }
