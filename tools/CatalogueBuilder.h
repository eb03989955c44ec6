#pragma once
#include <string>

// The shipped catalogue from a level pack and a chapter table: "LevelConfig.json" plus each
// level's round and board documents, written into the content folder.
//
// Chapter table: {"ChapterCfg": [{"ChapterId", "Name", "Description", "UnlockCondition",
// "UnlockDiamond", "Category", "Crops": [crop ids], "RewardLevels": {"<level number>": diamonds}}],
// "CropCfg": [...], "LevelAniTestCfg": [...], "LevelMapScaleTest": [...]} — the last three are
// copied as they stand. A chapter's levels are numbered by their difficulty ratings along the
// chapter's curve (ChapterCurve); each level takes distinct crops from its chapter's list.
class CatalogueBuilder {
public:
    static bool Build(const std::string& pack, const std::string& chapterTable, const std::string& contentDir,
                      std::string& error);
};
