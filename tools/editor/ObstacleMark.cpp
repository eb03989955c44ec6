/*
 * Turns a cell into an obstacle and back, keeping what is needed to undo the change in the cell's
 * own recorder. Of() has to run before Apply(), which overwrites the sprite, colour and label that
 * Of() reads. The text Apply() stores can go through Parse() to get a mark for Restore(). Cells
 * lacking a "Bg" or "Label" child skip that part of the work.
 */
#include "tools/editor/ObstacleMark.h"

#include <nlohmann/json.hpp>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelModel.h"
#include "tools/NumberText.h"
#include "tools/ZRKHexaRecorder.h"

namespace {

platform::Sprite* BgOf(platform::Node* cell) {
    platform::Node* bg = cell->Find("Bg");
    return bg ? bg->GetComponent<platform::Sprite>() : nullptr;
}

platform::Label* LabelOf(platform::Node* cell) {
    platform::Node* label = cell->Find("Label");
    return label ? label->GetComponent<platform::Label>() : nullptr;
}

}  // namespace

std::string ObstacleMark::ToJson() const {
    nlohmann::ordered_json j;
    j["orgPieceName"] = orgPieceName;
    j["orgLabelText"] = orgLabelText;
    j["orgColor"] = orgColor;
    j["orgBgSprite"] = orgBgSprite;
    j["adjPieceIdxs"] = adjPieceIdxs;
    j["isOk"] = isOk;
    if (isOk == "yes") j["adjPiece"] = adjPiece;
    return j.dump();
}

bool ObstacleMark::Parse(const std::string& text, ObstacleMark& mark) {
    // With exceptions turned off, malformed text yields a discarded value, which the object check
    // below refuses.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    // A missing or non-string member reads as empty, so Parse() overwrites every field, including
    // the default "no" of isOk.
    auto text_of = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    mark.orgPieceName = text_of("orgPieceName");
    mark.orgLabelText = text_of("orgLabelText");
    mark.orgColor = text_of("orgColor");
    mark.orgBgSprite = text_of("orgBgSprite");
    mark.adjPieceIdxs = text_of("adjPieceIdxs");
    mark.isOk = text_of("isOk");
    mark.adjPiece = text_of("adjPiece");
    return true;
}

ObstacleMark ObstacleMark::Of(platform::Node* cell) {
    ObstacleMark m;
    m.orgPieceName = cell->Parent() ? cell->Parent()->Name() : "";
    if (auto* label = LabelOf(cell)) m.orgLabelText = label->text;
    if (auto* bg = BgOf(cell)) {
        // Only red, green and blue are kept; Restore() sets alpha to 1.
        m.orgColor = NumberText::Vector(platform::Vec3{bg->color.r, bg->color.g, bg->color.b});
        m.orgBgSprite = bg->spriteName;
    }
    return m;
}

void ObstacleMark::Apply(platform::Node* cell, int hexaType, const std::string& labelText) const {
    auto* rec = cell->GetOrAddComponent<ZRKHexaRecorder>();
    rec->mType = hexaType;
    rec->mData = ToJson();
    if (auto* bg = BgOf(cell)) {
        bg->spriteName = "HexaBg4";
        bg->color = {1, 1, 1, 1};
    }
    if (auto* label = LabelOf(cell)) {
        label->text = labelText;
        // The label node may be inactive, and its new text would then stay hidden.
        cell->Find("Label")->SetActive(true);
    }
}

void ObstacleMark::Restore(platform::Node* cell) const {
    if (auto* label = LabelOf(cell)) label->text = orgLabelText;
    if (auto* bg = BgOf(cell)) {
        bg->spriteName = orgBgSprite;
        try {
            platform::Vec3 c = ZRKLevelModel::ParseVector(orgColor, 3);
            bg->color = {c.x, c.y, c.z, 1};
        } catch (const std::exception&) {
            bg->color = {1, 1, 1, 1};  // a mark written by hand without its colour
        }
    }
    auto* rec = cell->GetOrAddComponent<ZRKHexaRecorder>();
    // Type and data are reset together, so a normal cell carries no stale mark.
    rec->mType = 1;
    rec->mData.clear();
}
