#pragma once
#include <string>

namespace platform {

class Node;

// Somewhere a scene is drawn off screen and saved as a picture (screenshots with or without
// a display).
class Canvas {
public:
    virtual ~Canvas() = default;
    // Draws the scene and writes it as PNG (parent folders are created); false, logged, on failure.
    virtual bool SavePng(Node* scene, const std::string& dataPath, const std::string& path) = 0;
    // The picture's size in pixels (the design's until told otherwise).
    virtual void SetSize(int width, int height) = 0;
};

}  // namespace platform
