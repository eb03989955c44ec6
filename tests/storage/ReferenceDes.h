#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A plain, slow DES written from the published algorithm, to check the game's cipher
// against something that shares no code with it.
class ReferenceDes {
public:
    using Bytes = std::vector<uint8_t>;

    explicit ReferenceDes(const std::string& key);
    uint64_t EncryptBlock(uint64_t block) const { return Crypt(block, false); }
    uint64_t DecryptBlock(uint64_t block) const { return Crypt(block, true); }

    // CBC with PKCS#7 padding; nothing when the length or padding is wrong.
    Bytes CbcEncrypt(const Bytes& plain, const std::string& iv) const;
    std::optional<Bytes> CbcDecrypt(const Bytes& cipher, const std::string& iv) const;

    static Bytes Base64Decode(const std::string& text);

private:
    uint64_t Crypt(uint64_t block, bool decrypt) const;
    uint64_t mSubkeys[16];
};
