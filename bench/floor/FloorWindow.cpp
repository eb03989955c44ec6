// Floor of the window rows: a minimal SDL2 window that shows one frame, as the game opens its
// own (the same size and renderer choice), then reports its renderer and peak memory and exits.
// With "quad" the frame also draws one blended, textured quad the way the game draws all of its
// art, so that a rasteriser the driver only sets up for textured geometry counts here as well.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {
void DrawQuad(SDL_Renderer* renderer) {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!art) return;
    SDL_FillRect(art, nullptr, 0xc0f0c040);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, art);
    SDL_FreeSurface(art);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {
        {{40, 40}, white, {0, 1}}, {{240, 40}, white, {1, 1}}, {{240, 240}, white, {1, 0}}, {{40, 240}, white, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
    SDL_DestroyTexture(texture);
}
}  // namespace

int main(int argc, char** argv) {
    const bool quad = argc > 1 && !std::strcmp(argv[1], "quad");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Rect display{0, 0, 1920, 1080};
    SDL_GetDisplayBounds(0, &display);
    const int w = display.h / 2, h = w * 1364 / 768;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool software = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "Window renderer: %s\n", info.name);
    SDL_SetRenderDrawColor(renderer, 168, 207, 130, 255);
    SDL_RenderClear(renderer);
    if (quad) DrawQuad(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "frame shown\n");
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            std::fprintf(stderr, "peak memory: %.1f MB\n", std::stod(line.substr(6)) / 1024);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
