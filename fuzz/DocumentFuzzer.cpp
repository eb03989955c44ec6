// An enciphered configuration document as it is read from the package: decipher, parse,
// then every lookup a module makes, over every table and column the document names.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzEnvironment.h"
#include "storage/JsonDesCfgParser.h"
#include "storage/ZRKGameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::Prepare();
    std::string error;
    auto plain = JsonDesCfgParser::DecipherDocument(ZRKDes::Bytes(data, data + size), error);
    // A document that does not decipher is still read as plain text, so that the parser
    // meets the mutations too.
    const std::string text = plain ? *plain : FuzzEnvironment::Text(data, size);
    ZRKGameConfig config;
    if (!config.initWithString(text)) return 0;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    for (const auto& [table, rows] : root.items()) {
        const int count = config.getListSize(table);
        for (int row = 0; row < count; ++row) {
            if (!rows[row].is_object()) continue;
            for (const auto& [column, cell] : rows[row].items()) {
                config.getIntValue(table, column, row, 0);
                config.getFloatValue(table, column, row, 0.f);
                config.getStrValue(table, column, row, "");
            }
        }
        config.getCfgValue(table, "", count);
    }
    return 0;
}
