/*
 * Computes the DES block cipher straight from its permutation tables, one bit at a time, and
 * builds CBC mode with padding on top; a base64 decoder stands beside it. The constructor turns
 * the key into sixteen subkeys kept in mSubkeys, and Crypt runs its rounds over them, forwards to
 * encrypt and backwards to decrypt. The CBC methods move bytes to and from 64-bit blocks with Load
 * and Store and carry the previous cipher block along. The cipher methods are const, so one object
 * can serve many messages under the same key.
 */
#include "tests/storage/ReferenceDes.h"

namespace {

// Tables of the standard; positions count from 1 at the most significant bit.
const int IP[64] = {58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
                    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
                    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
// The inverse of IP: IP puts input bit 58 first, and entry 58 here is 1, which puts it back.
const int FP[64] = {40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
                    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
                    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25};
// Widens 32 bits to 48: each group of four also takes the neighbouring bit on either side,
// wrapping round at the ends (32 first, 1 last).
const int E[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
                   16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const int P[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                   2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Leaves out bits 8, 16, ... 64, the lowest bit of each key byte, so keys that differ only there
// give the same subkeys.
const int PC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                     35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                     46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const int PC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
                     41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, so after the last round both key halves are back where they started.
const int SHIFTS[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Indexed by box, row and column; each entry is a four-bit value.
const int S[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                          {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                          {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                          {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                         {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                          {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                          {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                          {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                         {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                          {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                          {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                          {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                         {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                          {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                          {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                          {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                         {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                          {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                          {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                          {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                         {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                          {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                          {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                          {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                         {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                          {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                          {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                          {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                         {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                          {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                          {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                          {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Output bit i (from the top) = input bit table[i] of an `inBits`-wide value.
uint64_t Permute(uint64_t in, int inBits, const int* table, int outBits) {
    uint64_t out = 0;
    // A table entry of 1 selects the top bit, so `inBits` has to match the table: entry 58 of a
    // 64-bit value shifts by 6.
    for (int i = 0; i < outBits; ++i) out = (out << 1) | ((in >> (inBits - table[i])) & 1);
    return out;
}

// Works on the low 28 bits, and the bits above them must be clear on entry or the right shift
// would bring them in. The bit that leaves at the top returns at the bottom: 0x8000000 rotated by
// 1 is 1.
uint32_t Rotate28(uint32_t half, int n) { return ((half << n) | (half >> (28 - n))) & 0x0FFFFFFF; }

// The round function: expands the half to 48 bits, mixes in the subkey, replaces each six bits by
// four from its box, then spreads the result with P.
uint32_t Feistel(uint32_t right, uint64_t subkey) {
    const uint64_t x = Permute(right, 32, E, 48) ^ subkey;
    uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        // Box 0 takes the topmost six bits (shift 42) and box 7 the lowest (shift 0).
        const int six = static_cast<int>((x >> (42 - 6 * box)) & 0x3F);
        // The outer two bits choose the row and the inner four the column: 101100 gives row 2,
        // column 6, which is 2 in the first box.
        const int row = ((six >> 4) & 2) | (six & 1);
        const int col = (six >> 1) & 0xF;
        out = (out << 4) | static_cast<uint32_t>(S[box][row][col]);
    }
    return static_cast<uint32_t>(Permute(out, 32, P, 32));
}

// Reads eight bytes with the first one on top, whatever the machine's byte order, so that bit 1 of
// the tables is the top bit of the first byte.
uint64_t Load(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

void Store(uint64_t v, uint8_t* p) {
    // Fills from the last byte back, taking the lowest byte of v each time, the reverse of Load.
    for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<uint8_t>(v);
}

// Reads eight bytes without looking at the length, so keys and initial vectors must hold at least
// eight; further ones are ignored.
uint64_t Load(const std::string& eight) { return Load(reinterpret_cast<const uint8_t*>(eight.data())); }

}  // namespace

ReferenceDes::ReferenceDes(const std::string& key) {
    const uint64_t k = Permute(Load(key), 64, PC1, 56);
    uint32_t c = static_cast<uint32_t>(k >> 28) & 0x0FFFFFFF, d = static_cast<uint32_t>(k) & 0x0FFFFFFF;
    for (int round = 0; round < 16; ++round) {
        // The rotations add up from round to round, so the subkeys have to be made in this order,
        // also for decryption.
        c = Rotate28(c, SHIFTS[round]);
        d = Rotate28(d, SHIFTS[round]);
        mSubkeys[round] = Permute((static_cast<uint64_t>(c) << 28) | d, 56, PC2, 48);
    }
}

uint64_t ReferenceDes::Crypt(uint64_t block, bool decrypt) const {
    const uint64_t ip = Permute(block, 64, IP, 64);
    uint32_t left = static_cast<uint32_t>(ip >> 32), right = static_cast<uint32_t>(ip);
    for (int round = 0; round < 16; ++round) {
        // Decryption is the same loop with the subkeys taken from the last to the first. The new
        // half is worked out before `left` is overwritten.
        const uint32_t next = left ^ Feistel(right, mSubkeys[decrypt ? 15 - round : round]);
        left = right;
        right = next;
    }
    // The halves are joined in swapped order, which undoes the exchange of the last round; without
    // it, the reversed subkeys would not restore the block.
    return Permute((static_cast<uint64_t>(right) << 32) | left, 64, FP, 64);
}

ReferenceDes::Bytes ReferenceDes::CbcEncrypt(const Bytes& plain, const std::string& iv) const {
    Bytes padded(plain);
    // Padding is always added, 1 to 8 bytes that each hold their count: 5 bytes of text get three
    // 3s, while 8 bytes, or none, get a whole block of 8s.
    const size_t pad = 8 - plain.size() % 8;
    padded.insert(padded.end(), pad, static_cast<uint8_t>(pad));
    Bytes out(padded.size());
    uint64_t chain = Load(iv);
    for (size_t i = 0; i < padded.size(); i += 8) {
        // Each block is mixed with the cipher block before it, the first with the initial vector,
        // so equal plain blocks normally encrypt differently.
        chain = EncryptBlock(Load(&padded[i]) ^ chain);
        Store(chain, &out[i]);
    }
    return out;
}

std::optional<ReferenceDes::Bytes> ReferenceDes::CbcDecrypt(const Bytes& cipher, const std::string& iv) const {
    // Padding makes even an empty text one block long, so no cipher text is empty. This also
    // ensures that there is a last byte to read below.
    if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
    Bytes out(cipher.size());
    uint64_t chain = Load(iv);
    for (size_t i = 0; i < cipher.size(); i += 8) {
        const uint64_t block = Load(&cipher[i]);
        Store(DecryptBlock(block) ^ chain, &out[i]);
        // The chain carries the cipher block, not the decrypted one, matching what CbcEncrypt
        // mixed in.
        chain = block;
    }
    const uint8_t pad = out.back();
    if (pad < 1 || pad > 8) return std::nullopt;
    // At least eight bytes are present and `pad` is at most 8, so the start can't fall below zero.
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

ReferenceDes::Bytes ReferenceDes::Base64Decode(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == '=') break;
        // The position in the alphabet is the six-bit value. Up to the first '=' the text must
        // consist of alphabet characters only, with no line breaks or spaces.
        acc = (acc << 6) | static_cast<uint32_t>(alphabet.find(ch));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast keeps the newest whole byte and drops bits already written. For "TWE=", 12
            // bits give 77 with 4 left over, the next 6 give 97, and the last 2 bits are
            // discarded.
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    return out;
}
