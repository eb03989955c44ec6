/*
 * Turns an enciphered file into a loaded configuration document. initWithDesFile runs the steps in
 * order: loadFile reads the raw bytes, DecipherDocument decrypts them to text, and the inherited
 * initWithString parses it. A step that fails ends the chain, and because the old document is
 * dropped at the start, nothing is loaded after a failure.
 */
#include "storage/JsonDesCfgParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/ZRKTools.h"
#include "platform/Engine.h"

namespace {

// File names are appended directly, so a missing slash is added here. An empty path stays empty,
// which makes the name relative to the working directory instead of the root.
std::string SettingFolder() {
    std::string folder = platform::Engine::Get().SettingsPath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::optional<ZRKDes::Bytes> JsonDesCfgParser::loadFile(const std::string& fileName,
                                                        const std::string& specifyPath) const {
    const std::string path = specifyPath.empty() ? SettingFolder() + fileName : specifyPath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ZRKTools::LogError("Load config file {0} failed: {1}", path, std::strerror(errno));
        return std::nullopt;
    }
    // In large reads: the configuration is tens of kilobytes, and a start reads it first thing.
    ZRKDes::Bytes bytes;
    // The last read comes up short and fails the stream, so the loop also looks at gcount. A file
    // of 20000 bytes arrives as 16384 and then 3616; the next read gives 0 and ends the loop.
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    // Reaching the end also leaves the stream failed, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) {
        ZRKTools::LogError("Load config file {0} failed: read error", path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> JsonDesCfgParser::DecipherDocument(const ZRKDes::Bytes& bytes, std::string& error) {
    // DesDecrypt refuses the same sizes, but testing here lets the message tell a cut-off file
    // from one that does not decipher. For example, 20 bytes leave 4 over after two blocks.
    if (bytes.empty() || bytes.size() % ZRKDes::BLOCK_SIZE != 0) {
        error = fmt::format("is not a whole number of cipher blocks ({} bytes)", bytes.size());
        return std::nullopt;
    }
    auto plain = ZRKDes::DesDecrypt(bytes);
    if (!plain) {
        error = "does not decipher with the document key";
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

bool JsonDesCfgParser::initWithDesFile(const std::string& fileName, const std::string& specifyPath) {
    cfgJsonData.reset();
    auto bytes = loadFile(fileName, specifyPath);
    if (!bytes) return false;
    const std::string& name = specifyPath.empty() ? fileName : specifyPath;
    std::string error;
    auto plain = DecipherDocument(*bytes, error);
    if (!plain) {
        ZRKTools::LogError("Config file {0} {1}", name, error);
        return false;
    }
    if (!initWithString(*plain)) {
        ZRKTools::LogError("Config file {0} is not a configuration document", name);
        return false;
    }
    return true;
}
