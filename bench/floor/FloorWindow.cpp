// Floor of the window rows: a minimal SDL2 window that shows one frame, as the game opens its
// own (the same size and renderer choice), then reports its peak memory and exits.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main() {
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
    SDL_SetRenderDrawColor(renderer, 168, 207, 130, 255);
    SDL_RenderClear(renderer);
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
