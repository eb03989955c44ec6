/*
 * Places two mirrored strips at the upper and lower edge of the design's band. Setup stores the
 * reach, checks that the texture file exists and shows the masks; Update then does the layout, and
 * repeats it when the window size differs from the stored one. Without the texture file, or with
 * either mask node missing, no layout happens.
 */
#include "ui/ZRKScreenMask.h"

#include <algorithm>
#include <filesystem>

#include "core/ZRKDefine.h"
#include "core/ZRKTools.h"
#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/Sprite.h"

ZRKScreenMask::Band ZRKScreenMask::GetAdaptionRect(platform::Vec2 screen) {
    // The height is the screen's aspect divided by MIN_ASPECT. At 0.8 of that aspect the band is
    // 0.8 high and starts at 0.1; on a wider screen the height passes 1 and yMin turns negative,
    // so the band's edges lie outside the screen.
    float h = screen.x / ZRKDefine::MIN_ASPECT / screen.y;
    return {(1 - h) * 0.5f, h};
}

void ZRKScreenMask::Setup(platform::Vec3 offset) {
    if (offset.y != mOffset.y) mScreenSize = {};  // the reach changed: lay out again
    mOffset = offset;
    auto& engine = platform::Engine::Get();
    std::string file = platform::AssetPath::Resolve(engine.DataPath(), "sprites", MASK_TEXTURE, ".svg");
    std::error_code ec;
    // The error code overload makes a failed file query count as a missing texture instead of
    // throwing.
    mLoadScreenMaskTexture = !file.empty() && std::filesystem::is_regular_file(file, ec);
    if (!mLoadScreenMaskTexture) ZRKTools::LogError("Screen mask texture missing: {0}", file);
    SetActive(true);
}

void ZRKScreenMask::SetActive(bool active) {
    if (!mUpMaskTexture) mUpMaskTexture = GetNode()->Find("UpMask");
    if (!mDownMaskTexture) mDownMaskTexture = GetNode()->Find("DownMask");
    if (mUpMaskTexture) mUpMaskTexture->SetActive(active);
    if (mDownMaskTexture) mDownMaskTexture->SetActive(active);
}

void ZRKScreenMask::Update(float) {
    if (IsLoadFinished() && mUpMaskTexture && mDownMaskTexture) SetupMaskTexture();
}

void ZRKScreenMask::SetupMaskTexture() {
    platform::Vec2 screen = platform::Engine::Get().GetBackend().WindowSize();
    // An empty window is skipped without being stored; it would otherwise lead to a division by
    // zero.
    if (screen == mScreenSize || screen.x <= 0 || screen.y <= 0) return;
    mScreenSize = screen;
    ++mRebuilds;
    // The root's units: the design fitted to the width, so the screen is taller than the design.
    float scale = std::min(screen.x / platform::DESIGN_WIDTH, screen.y / platform::DESIGN_HEIGHT);
    platform::Vec2 visible{screen.x / scale, screen.y / scale};
    Band band = GetAdaptionRect(screen);
    // Turns fractions from the bottom into units around the root's centre: 0.1 becomes -0.4 of the
    // visible height.
    float yMin = (band.yMin - 0.5f) * visible.y, yMax = (band.yMin + band.height - 0.5f) * visible.y;
    // The difference of two converted points drops the root's position and keeps its scale.
    float reach = GetNode()->WorldToLocal({0, mOffset.y}).y - GetNode()->WorldToLocal({0, 0}).y;
    SetupMask(mUpMaskTexture, yMax, reach, visible.x, false);
    SetupMask(mDownMaskTexture, yMin, reach, visible.x, true);
}

void ZRKScreenMask::SetupMask(platform::Node* mask, float bandEdge, float reach, float width, bool mirrored) {
    // The texture's lower edge meets the band on both masks: the lower one is the upper mirrored.
    mask->ResetTransform();
    mask->localPosition = {0, bandEdge, 0};
    mask->localScale = {1, mirrored ? -1.f : 1.f, 1};
    if (auto* sprite = mask->GetComponent<platform::Sprite>()) {
        sprite->spriteName = MASK_TEXTURE;
        sprite->pivot = {0.5f, 0};
        sprite->width = width;
        sprite->height = reach;
    }
}

void ZRKScreenMask::RegisterTemplateType() {
    platform::Resources::RegisterComponent(
        "ZRKScreenMask", [](platform::Node* n, const platform::Resources::Json&) { n->AddComponent<ZRKScreenMask>(); });
}
