#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Node;
class Sprite;
class Label;

// What one frame draws, in order: built from the scene by the engine, consumed by a back-end.
struct DrawItem {
    enum class Kind { Sprite, Label };
    Kind kind = Kind::Sprite;
    const Sprite* sprite = nullptr;
    const Label* label = nullptr;
    Affine world;                      // node's world transform
    float l = 0, b = 0, r = 0, t = 0;  // local rectangle
    Color color;                       // colour with final alpha in .a
    bool clip = false;                 // clip rectangle in world units (axis aligned)
    float clipL = 0, clipB = 0, clipR = 0, clipT = 0;
};

// Walks the active scene and sorts its widgets into draw order.
class DrawList {
public:
    void Build(Node* scene);
    const std::vector<DrawItem>& Items() const { return mItems; }

private:
    std::vector<DrawItem> mItems;
};

}  // namespace platform
