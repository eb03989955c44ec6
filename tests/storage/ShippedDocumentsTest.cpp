#include <gtest/gtest.h>

#include <filesystem>

#include "storage/GameConfigHelper.h"
#include "tests/storage/ReferenceDes.h"
#include "tests/storage/StorageFixture.h"

namespace {

using ShippedDocumentsTest = StorageFixture;

// Every source document is built into the setting folder, and deciphers back to the very
// bytes of its source, with the game's cipher and with the reference one.
TEST_F(ShippedDocumentsTest, EveryDocumentDeciphersToItsSource) {
    const ReferenceDes des(Key());
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/content")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string source = ReadFile(entry.path().string());
        const std::string shipped = ReadFile(mSettingsDir + "/Data/" + entry.path().stem().string() + ".bytes");
        const ZRKDes::Bytes cipher(shipped.begin(), shipped.end());
        const auto plain = ZRKDes::DesDecrypt(cipher);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(std::string(plain->begin(), plain->end()), source);
        const auto reference = des.CbcDecrypt(cipher, Key());
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(std::string(reference->begin(), reference->end()), source);
        ++documents;
    }
    EXPECT_GE(documents, 1);
}

TEST_F(ShippedDocumentsTest, TheGameConfigurationLoads) {
    EXPECT_TRUE(GameConfigHelper::Inst().isLoaded());
    EXPECT_EQ(GameConfigHelper::Inst().getIntValue("ExtraCfg", "HintDiamond", -1), 5);
}

}  // namespace
