#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The cipher of the player store and the configuration documents: DES-CBC with PKCS#7
// padding. The build's 8-byte key serves as key and IV, so the same text always enciphers
// the same way, which is what lets the store look rows up by their enciphered key.
class ZRKDes {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr size_t BLOCK_SIZE = 8;

    // Text form: Base64 of the enciphered UTF-8 bytes.
    static std::string DesEncrypt(const std::string& text);
    static Bytes DesEncrypt(const Bytes& bytes);

    // Nothing when the input is not Base64, not whole blocks, or its padding is wrong.
    static std::optional<std::string> DesDecrypt(const std::string& text);
    static std::optional<Bytes> DesDecrypt(const Bytes& bytes);
};
