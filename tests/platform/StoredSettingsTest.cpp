/*
 * Checks that stored settings reach the disk when a value or its type changes, and that setting
 * the same value again leaves the file alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/StoredSettings.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

class StoredSettingsTest : public EngineFixture {
protected:
    std::string File() const {
        std::ifstream in(mDataDir / platform::StoredSettings::FILE_NAME);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

// Keys are set again at every start: only a change is written.
TEST_F(StoredSettingsTest, OnlyAChangeIsWritten) {
    auto& settings = platform::StoredSettings::Inst();
    settings.SetInt("AdsWeight", 3);
    settings.SetString("Group", "b");
    const std::string written = File();
    ASSERT_NE(written.find("\"AdsWeight\": 3"), std::string::npos) << written;

    // The file is replaced behind the settings' back, so any write, even of equal content, would
    // wipe out the sentinel.
    std::ofstream(mDataDir / platform::StoredSettings::FILE_NAME) << "sentinel";
    settings.SetInt("AdsWeight", 3);
    settings.SetString("Group", "b");
    EXPECT_EQ(File(), "sentinel");

    settings.SetString("AdsWeight", "3");  // the same text, another type: a change
    EXPECT_NE(File().find("\"AdsWeight\": \"3\""), std::string::npos) << File();
    // The text 3 is not converted to a number, so the caller's default comes back.
    EXPECT_EQ(settings.GetInt("AdsWeight", -1), -1);
}
