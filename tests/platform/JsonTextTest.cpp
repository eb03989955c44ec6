/*
 * Holds platform::JsonText to nlohmann's own parser, which serves as the reference throughout.
 * Valid texts must give the same tree, down to the kind of each number, and malformed ones the
 * same error message. The same tree comparison then runs over the JSON documents in the data
 * folder, so a difference that the short samples miss can still show up there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/JsonText.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

using Json = nlohmann::json;

// Equal values of the same kinds all the way down (nlohmann's == takes 5 and 5u as equal).
void ExpectSameTree(const Json& got, const Json& want, const std::string& where) {
    // The type comes first because the branches below rely on both sides being alike. A failed
    // ASSERT leaves only this call, so the caller goes on to compare the siblings.
    ASSERT_EQ(got.type(), want.type()) << where;
    if (got.is_object()) {
        // Equal sizes together with every wanted key being present rule out extra keys in got.
        ASSERT_EQ(got.size(), want.size()) << where;
        for (auto it = want.begin(); it != want.end(); ++it) {
            ASSERT_TRUE(got.contains(it.key())) << where << "/" << it.key();
            ExpectSameTree(got.at(it.key()), it.value(), where + "/" + it.key());
        }
    } else if (got.is_array()) {
        ASSERT_EQ(got.size(), want.size()) << where;
        for (size_t i = 0; i < got.size(); ++i) ExpectSameTree(got[i], want[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(got, want) << where;
    }
}

TEST(JsonTextTest, ReadsWhatNlohmannReadsWithTheSameKinds) {
    // The numbers sit at the edges of the kinds: 18446744073709551615 is the largest unsigned
    // 64-bit value, and one more has to become a floating-point number. For a repeated key the
    // last value counts.
    const char* texts[] = {
        R"({"a": 1, "b": -2, "c": 2.5, "d": 1e3, "e": -0.0, "f": 18446744073709551615, "g": -9223372036854775808})",
        R"([true, false, null, "", "tab\tquote\" slash\/ \u00e9 \ud83c\udf3b", [], {}, [[1], {"x": [2]}]])",
        R"({"same": 1, "same": "last wins"})",
        "\xEF\xBB\xBF{\"after a byte-order mark\": 1}",
        R"({"too large for 64 bits": 18446744073709551616})",
        " \n\t42\r\n",
        R"("a lone string")",
    };
    for (const char* text : texts) ExpectSameTree(platform::JsonText::Parse(text), Json::parse(text), text);
}

// What `parse` fails with; empty when it reads.
std::string Failure(const std::function<Json()>& parse) {
    try {
        parse();
    } catch (const Json::parse_error& e) {
        return e.what();
    }
    return "";
}

TEST(JsonTextTest, AMalformedTextFailsWithNlohmannsError) {
    // In the raw string \x01 is a backslash and letters, an unknown escape, while \xff\xfe in the
    // ordinary string are real bytes that are not valid UTF-8.
    const char* texts[] = {"",
                           "{",
                           R"({"a": 1,})",
                           "[1 2]",
                           "{} trailing",
                           R"({"a": "\x01"})",
                           "nul",
                           "\"\xff\xfe\"",
                           R"("\ud800")",
                           "01",
                           "NaN",
                           "// a comment\n{}"};
    for (const char* text : texts) {
        const std::string expected = Failure([&] { return Json::parse(text); });
        // Failure gives an empty string for a text that reads, so without this check two
        // successful parses would pass as equal errors.
        ASSERT_FALSE(expected.empty()) << text;
        EXPECT_EQ(Failure([&] { return platform::JsonText::Parse(text); }), expected) << text;
    }
}

// Every document the game ships reads as nlohmann read it.
TEST(JsonTextTest, TheShippedDocumentsReadTheSame) {
    size_t documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() + "/data")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        ExpectSameTree(platform::JsonText::Parse(text.str()), Json::parse(text.str()), entry.path().string());
        ++documents;
    }
    // An almost empty folder would otherwise pass without comparing much.
    EXPECT_GT(documents, 40u);
}

}  // namespace
