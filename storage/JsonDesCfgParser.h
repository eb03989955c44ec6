#pragma once
#include <optional>
#include <string>

#include "storage/JsonCfgParser.h"
#include "storage/ZRKDes.h"

// A configuration document read from an enciphered file.
class JsonDesCfgParser : public JsonCfgParser {
public:
    static constexpr const char* DEFAULT_ENCODING = "UTF-8";

    // The file's bytes: `specifyPath` when given, else `fileName` in the setting folder.
    // A read error is logged and gives nothing.
    std::optional<ZRKDes::Bytes> loadFile(const std::string& fileName, const std::string& specifyPath) const;

    // The text of an enciphered document, or nothing with `error` saying why.
    static std::optional<std::string> DecipherDocument(const ZRKDes::Bytes& bytes, std::string& error);

    // Reads, deciphers and parses; every failure is logged and gives false.
    bool initWithDesFile(const std::string& fileName, const std::string& specifyPath);
};
