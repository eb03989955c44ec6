#pragma once
#include <string>
#include <vector>

#include "tools/solver/CatalogueRating.h"

// The ratings of a catalogue as a picture: every level in play order, one colour per chapter,
// reward levels ringed, each chapter's mean as a dashed line, with axes and labels.
class RatingPlot {
public:
    // Fonts come from `dataPath`/fonts; false with `error` when the file cannot be drawn or
    // written.
    static bool Save(const std::vector<CatalogueRating::Level>& levels, const std::string& path,
                     const std::string& dataPath, std::string& error);
};
