#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A picture drawn off screen from rectangles, lines, points and text, then saved as PNG: the
// makers' charts. Made by the window library (see WindowModule), so a program that draws one
// maps the drawing stack only when it does.
class Sketch {
public:
    struct Colour {
        uint8_t r, g, b;
    };
    virtual ~Sketch() = default;
    // The colour of what is drawn next; below 255 it is blended over what is there.
    virtual void SetColour(Colour colour, uint8_t alpha) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawPoint(float x, float y) = 0;
    // Text in the game's fonts with its anchor at (x, y): ax, ay 0 left/top, 0.5 centre, 1
    // right/bottom; turned by `degrees` about its box's centre.
    virtual void Text(const std::string& text, int pixelSize, bool bold, Colour colour, float x, float y, float ax,
                      float ay, double degrees) = 0;
    // Writes the picture (parent folders are created); false with `error` set.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

}  // namespace platform
