#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/draw/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "tests/support/engine/SceneShot.h"
#include "tests/support/engine/SoftwareTarget.h"

class SdlRendererLabelTest : public SceneShot {};

// A label under a scale tween (a button's pulse, a panel popping in) is set again only when its
// scale passes a step, not in every frame; at rest at scale 1 it is set at its own size.
TEST_F(SdlRendererLabelTest, AScaledLabelIsSetOncePerScaleStep) {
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
