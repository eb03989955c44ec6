/*
 * Builds one hexagon cell as a small node tree under the given parent: a background sprite, a
 * hidden label and a collider whose outline comes from the level generator. Position and cell type
 * are left to the caller.
 */
#include "tools/EditorCell.h"

#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/HexGeometry.h"
#include "tools/ZRKLevelGenerator.h"

platform::Node* EditorCell::Create(platform::Node* parent, const std::string& name) {
    platform::Node* cell = parent->AddChild(name);
    auto* bg = cell->AddChild("Bg")->AddComponent<platform::Sprite>();
    bg->spriteName = "HexaMap";
    bg->width = BG_WIDTH;
    bg->height = BG_HEIGHT;
    platform::Node* label = cell->AddChild("Label");
    label->AddComponent<platform::Label>()->fontSize = 28;
    label->SetActive(false);
    platform::Node* collider = cell->AddChild("Collider");
    collider->AddComponent<platform::Widget>()->depth = 1;
    auto* poly = collider->AddComponent<platform::Collider>();
    // Outlined around the zero vector, so the polygon follows the cell node wherever it is placed.
    for (const platform::Vec2& p : ZRKLevelGenerator::GetHexagonPoint(platform::Vec2{}, HexGeometry::OUTER_RADIUS))
        poly->points.push_back(p);
    return cell;
}
