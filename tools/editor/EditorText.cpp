/*
 * Splits text at a separator character and joins integers with one.
 */
#include "tools/editor/EditorText.h"

std::vector<std::string> EditorText::Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Going one step past the end pushes the last part, so empty text gives one empty part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string EditorText::Join(const std::vector<int>& list, char sep) {
    std::string text;
    for (int v : list) text += (text.empty() ? "" : std::string(1, sep)) + std::to_string(v);
    return text;
}
