#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/Node.h"
#include "tests/support/engine/EngineFixture.h"

// A fixture with its own art folder and helpers to build a scene and read back screenshots.
class SceneShot : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteSvg(const std::string& name, const std::string& body);
    // A sprite widget of w × h at (x, y) under the scene root's panel.
    platform::Node* AddSprite(const std::string& name, float x, float y, float w, float h);
    // Saves a screenshot and loads it back as 32-bit RGBA; false when either fails.
    bool Shoot(const std::string& file = "shot.png");
    SDL_Color Pixel(int x, int y) const;
    // The pixel at a design point (origin at the centre, y up).
    SDL_Color At(float x, float y) const;

    std::filesystem::path mArt;
    platform::Node* mRoot = nullptr;
    SDL_Surface* mShot = nullptr;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult SameColor(SDL_Color actual, SDL_Color expected, int tolerance = 3);
