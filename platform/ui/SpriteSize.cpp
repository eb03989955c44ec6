/*
 * Reads the width and height that a sprite's SVG file declares and keeps them per name for the
 * whole run. MakePixelPerfect asks NativeSize, which loads the first 512 bytes on a cache miss and
 * has Attribute pick both numbers out of the text before the first '>'. The svg element therefore
 * has to come first in the file.
 */
#include "platform/ui/SpriteSize.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace platform {

namespace {
// The number that starts the attribute's value, as in name="12.5px"; 0 when there is none. A
// match inside a longer name (stroke-width) does not count.
float Attribute(const std::string& head, const std::string& name) {
    const std::string key = name + "=\"";
    for (size_t at = head.find(key); at != std::string::npos; at = head.find(key, at + 1)) {
        const char before = at > 0 ? head[at - 1] : ' ';
        // For "width", the hit inside stroke-width="2" has '-' before it, so the search moves on
        // to the next one.
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '-') continue;
        const char* first = head.data() + at + key.size();
        // Checked before parsing because from_chars would also take a minus sign or "inf"; "-5"
        // gives 0.
        if (first == head.data() + head.size() || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.'))
            return 0;
        float value = 0;
        auto [end, ec] = std::from_chars(first, head.data() + head.size(), value, std::chars_format::fixed);
        return ec == std::errc() && end != first ? value : 0;
    }
    return 0;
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
        // A short file leaves fewer bytes and a failed open leaves none, in which case both
        // attributes read as 0.
        head.resize(static_cast<size_t>(in.gcount()));
        size_t end = head.find('>');
        if (end != std::string::npos) head.resize(end);
        size = {Attribute(head, "width"), Attribute(head, "height")};
    }
    // Failures are stored too, so art missing at the first request stays at zero size until the
    // program ends.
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
