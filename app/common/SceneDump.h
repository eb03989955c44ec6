#pragma once
#include <nlohmann/json.hpp>

#include <string>

// The open screens in draw order with their active labels (child path and text).
class SceneDump {
public:
    static nlohmann::json Build();
    static bool Write(const std::string& path);
};
