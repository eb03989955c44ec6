/*
 * Encrypts and decrypts bytes through nettle, and offers the same for text in Base64. The string
 * overloads only convert and pass on to the byte overloads, which handle the padding and run the
 * cipher. Calls share one key schedule from Context, while each works on its own copy of the IV.
 * Input that cannot be decrypted comes back as nullopt, which callers must keep apart from a valid
 * empty result.
 */
#include "storage/ZRKDes.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>

namespace {

// sizeof also counts the literal's closing zero byte, hence the - 1. des_set_key and the IV copies
// read a fixed 8 bytes, so a shorter key would be read past its end.
static_assert(sizeof(CROPFIT_DES_KEY) - 1 == DES_KEY_SIZE, "the document key must be 8 bytes");

// Key and IV are the same bytes; the IV is copied per call because CBC advances it.
const uint8_t* KeyBytes() { return reinterpret_cast<const uint8_t*>(CROPFIT_DES_KEY); }

// nettle's CBC takes a generic block function; these adapt the DES ones without casting.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// The key schedule is the same for every document and value: made once.
const des_ctx& Context() {
    // A local static is initialised once even if several threads arrive together, and it is const
    // afterwards, so callers can share it.
    static const des_ctx ctx = [] {
        des_ctx made;
        des_set_key(&made, KeyBytes());
        return made;
    }();
    return ctx;
}

std::string ToBase64(const ZRKDes::Bytes& bytes) {
    // The raw length leaves no room for a closing zero, which std::string supplies itself: 8 bytes
    // give exactly 12 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(reinterpret_cast<char*>(out.data()), bytes.size(), bytes.data());
    return out;
}

std::optional<ZRKDes::Bytes> FromBase64(const std::string& text) {
    // This size is an upper bound. The decoder puts the real count in `length`, and the resize at
    // the end cuts off the rest.
    ZRKDes::Bytes out(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data())) return std::nullopt;
    // Catches text that stops in the middle of a Base64 group, which the update call alone
    // accepts.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace

ZRKDes::Bytes ZRKDes::DesEncrypt(const Bytes& bytes) {
    // The pad runs from 1 to 8 and is never 0: 5 bytes gain three bytes of value 3, and 8 bytes
    // gain a whole block of 8s. Decryption can therefore rely on the last byte being a count.
    const size_t pad = BLOCK_SIZE - bytes.size() % BLOCK_SIZE;
    Bytes plain(bytes);
    plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));
    Bytes out(plain.size());
    uint8_t iv[DES_BLOCK_SIZE];
    std::memcpy(iv, KeyBytes(), DES_BLOCK_SIZE);
    cbc_encrypt(&Context(), EncryptBlocks, DES_BLOCK_SIZE, iv, plain.size(), out.data(), plain.data());
    return out;
}

std::optional<ZRKDes::Bytes> ZRKDes::DesDecrypt(const Bytes& bytes) {
    if (bytes.empty() || bytes.size() % BLOCK_SIZE != 0) return std::nullopt;
    Bytes out(bytes.size());
    uint8_t iv[DES_BLOCK_SIZE];
    std::memcpy(iv, KeyBytes(), DES_BLOCK_SIZE);
    cbc_decrypt(&Context(), DecryptBlocks, DES_BLOCK_SIZE, iv, bytes.size(), out.data(), bytes.data());
    const uint8_t pad = out.back();
    // The upper bound also keeps `out.size() - pad` from wrapping, as there are at least 8 bytes
    // here.
    if (pad == 0 || pad > BLOCK_SIZE) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::string ZRKDes::DesEncrypt(const std::string& text) {
    return ToBase64(DesEncrypt(Bytes(text.begin(), text.end())));
}

std::optional<std::string> ZRKDes::DesDecrypt(const std::string& text) {
    auto cipher = FromBase64(text);
    if (!cipher) return std::nullopt;
    auto plain = DesDecrypt(*cipher);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
