#include "platform/ui/SpriteSize.h"

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace platform {

namespace {
float Attribute(const std::string& head, const std::regex& re) {
    std::smatch m;
    if (!std::regex_search(head, m, re)) return 0;
    try {
        return std::stof(m[1].str());
    } catch (...) {
        return 0;
    }
}
}  // namespace

Vec2 SpriteSize::NativeSize(const std::string& spriteName) {
    static std::map<std::string, Vec2> cache;  // art does not change during a run
    if (auto it = cache.find(spriteName); it != cache.end()) return it->second;
    Vec2 size{};
    if (spriteName.find('/') == std::string::npos && spriteName.find("..") == std::string::npos) {
        std::ifstream in(Engine::Get().DataPath() + "/sprites/" + spriteName + ".svg");
        std::string head(512, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        size_t end = head.find('>');
        if (end != std::string::npos) head.resize(end);
        static const std::regex width("\\bwidth=\"([0-9.]+)"), height("\\bheight=\"([0-9.]+)");
        size = {Attribute(head, width), Attribute(head, height)};
    }
    cache[spriteName] = size;
    return size;
}

void SpriteSize::MakePixelPerfect(Sprite* sprite) {
    if (!sprite) return;
    Vec2 size = NativeSize(sprite->spriteName);
    if (size.x <= 0 || size.y <= 0) return;
    sprite->width = size.x;
    sprite->height = size.y;
}

}  // namespace platform
