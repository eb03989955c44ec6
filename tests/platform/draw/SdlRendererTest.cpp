#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/draw/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/support/engine/SceneShot.h"
#include "tests/support/engine/SoftwareTarget.h"

class SdlRendererTest : public SceneShot {};

// A label under a scale tween (a button's pulse, a panel popping in) is set again only when its
// scale passes a step, not in every frame; at rest at scale 1 it is set at its own size.
TEST_F(SdlRendererTest, AScaledLabelIsSetOncePerScaleStep) {
    platform::Node* node = mRoot->AddChild("Button");
    auto* label = node->AddComponent<platform::Label>();
    label->text = "Collect";
    label->fontSize = 40;
    label->width = 300;
    label->height = 60;
    label->bold = true;

    SoftwareTarget target(540, 960);
    platform::SdlRenderer renderer(target.Renderer(), target.Surface());
    const std::string data = platform::Engine::Get().DataPath();
    renderer.Draw(platform::Engine::Get().Scene(), data);
    ASSERT_EQ(renderer.TexturesMade(), 1u);

    for (int frame = 1; frame <= 40; ++frame) {  // 1 → 1.1 and back
        const float s = 1.f + 0.1f * static_cast<float>(frame <= 20 ? frame : 40 - frame) / 20.f;
        node->localScale = {s, s, 1};
        renderer.Draw(platform::Engine::Get().Scene(), data);
    }
    // Two steps above 1 (up to 1.09 and up to 1.19), each set once; back at 1, the text set
    // first is drawn again.
    EXPECT_EQ(renderer.TexturesMade(), 3u);
}

// On a renderer's own path a plain rectangle is a quad of a white pixel, tinted: the colour must
// come out as the tint blended over what lies under it.
TEST_F(SdlRendererTest, APlainRectangleOnTheRenderersPathIsItsTint) {
    AddSprite("", 0, 0, 400, 300)->GetComponent<platform::Sprite>()->color = {0.2f, 0.4f, 0.8f, 0.5f};
    SoftwareTarget target(540, 960);
    platform::SdlRenderer renderer(target.Renderer());  // no surface: SDL draws the quads
    ASSERT_TRUE(renderer.Draw(platform::Engine::Get().Scene(), platform::Engine::Get().DataPath()));
    SDL_RenderPresent(target.Renderer());
    const SDL_Color under = platform::SdlRenderer::BACKGROUND;
    auto mix = [](Uint8 over, Uint8 below) { return static_cast<Uint8>(std::lround(over * 0.5 + below * 0.5)); };
    Uint32 pixel = static_cast<const Uint32*>(target.Surface()->pixels)[480 * target.Surface()->pitch / 4 + 270];
    SDL_Color got{};
    SDL_GetRGBA(pixel, target.Surface()->format, &got.r, &got.g, &got.b, &got.a);
    EXPECT_TRUE(SameColor(got, {mix(51, under.r), mix(102, under.g), mix(204, under.b), 255}));
}
