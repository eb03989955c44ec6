#pragma once
#include <string>
#include <vector>

// The editor's lists in text: piece indices joined by "|", obstacle entries by "?" and ",".
class EditorText {
public:
    // Every part, empty ones included: "a||b" gives "a", "", "b".
    static std::vector<std::string> Split(const std::string& text, char sep);
    static std::string Join(const std::vector<int>& list, char sep);
};
