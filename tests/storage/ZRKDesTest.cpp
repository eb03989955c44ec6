/*
 * Compares ZRKDes with a separate DES implementation, after checking that one on a published
 * block. Both forms are covered: raw bytes, and the Base64 text that the database stores. Input
 * that could not have come from DesEncrypt must give an empty optional, whether its encoding, its
 * length or its padding is wrong.
 */
#include <gtest/gtest.h>

#include "storage/ZRKDes.h"
#include "tests/storage/ReferenceDes.h"

namespace {

const std::string KEY = CROPFIT_DES_KEY;

TEST(ReferenceDesTest, MatchesThePublishedWorkedExample) {
    const std::string key = {'\x13', '\x34', '\x57', '\x79', '\x9B', '\xBC', '\xDF', '\xF1'};
    const ReferenceDes des(key);
    EXPECT_EQ(des.EncryptBlock(0x0123456789ABCDEFull), 0x85E813540F0AB405ull);
    EXPECT_EQ(des.DecryptBlock(0x85E813540F0AB405ull), 0x0123456789ABCDEFull);
}

TEST(ZRKDesTest, BytesAgreeWithTheReferenceAtEveryPaddingLength) {
    const ReferenceDes des(KEY);
    // Lengths 0 to 17 reach both sides of the first and second block boundary.
    for (size_t length = 0; length <= 17; ++length) {
        ZRKDes::Bytes plain(length);
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 1);
        const ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
        EXPECT_EQ(cipher, des.CbcEncrypt(plain, KEY)) << "length " << length;
        // Padding adds 1 to 8 bytes, so a full block gains another: length 7 gives 8 bytes, length
        // 8 gives 16.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8);
        EXPECT_EQ(ZRKDes::DesDecrypt(cipher), plain);
    }
}

TEST(ZRKDesTest, TextRoundTripsAndIsDeterministic) {
    for (const std::string text : {"", "PlayerDiamond", "it's \"quoted\"\nand\tmore", "Ærøskøbing 草莓 🍓"}) {
        const std::string stored = ZRKDes::DesEncrypt(text);
        // Equal texts must encipher equally, because stored rows are looked up by their enciphered
        // key.
        EXPECT_EQ(stored, ZRKDes::DesEncrypt(text));
        // Without quotes in it, the stored form can stand inside an SQL string literal.
        EXPECT_EQ(stored.find_first_of("'\""), std::string::npos);
        EXPECT_EQ(ZRKDes::DesDecrypt(stored), text);
    }
    // The empty text is one whole padding block.
    EXPECT_EQ(ReferenceDes::Base64Decode(ZRKDes::DesEncrypt(std::string())).size(), 8u);
}

TEST(ZRKDesTest, RejectsTextThatIsNotOneOfItsOwn) {
    const std::string valid = ZRKDes::DesEncrypt(std::string("value"));
    // Cutting 4 characters from the end leaves less than a whole 8-byte block, and dropping the
    // first one shifts the grouping of all the rest.
    for (const std::string& bad : {std::string("not base64!"), std::string("AAAA"),  // 3 bytes
                                   valid.substr(0, valid.size() - 4), ZRKDes::DesEncrypt(std::string("x")).substr(1)}) {
        EXPECT_FALSE(ZRKDes::DesDecrypt(bad).has_value()) << bad;
    }
    EXPECT_FALSE(ZRKDes::DesDecrypt(ZRKDes::Bytes{}).has_value());
    EXPECT_FALSE(ZRKDes::DesDecrypt(ZRKDes::Bytes(7)).has_value());
}

TEST(ZRKDesTest, RejectsWholeBlocksWithWrongPadding) {
    // One block enciphered by hand: CBC of a single block is E(plain ^ IV).
    const ReferenceDes des(KEY);
    uint64_t iv = 0;
    // The key doubles as the IV, packed with its first character in the highest byte.
    for (char c : KEY) iv = (iv << 8) | static_cast<uint8_t>(c);
    // The last byte must be a count from 1 to 8, repeated that many times. 00 and 09 are out of
    // range; 02 claims two bytes, but the one before it is 03.
    for (uint64_t plain : {0x4142434445464700ull, 0x4142434445464709ull, 0x4142434445460302ull}) {
        const uint64_t block = des.EncryptBlock(plain ^ iv);
        ZRKDes::Bytes cipher(8);
        for (int i = 0; i < 8; ++i) cipher[i] = static_cast<uint8_t>(block >> (56 - 8 * i));
        EXPECT_FALSE(ZRKDes::DesDecrypt(cipher).has_value()) << std::hex << plain;
    }
}

}  // namespace
