/*
 * Runs one table of plain and encoded pairs through the base64 encoder and the decoder, so each
 * direction is held to the same strings, and then checks that the decoder gives a false result for
 * text that does not divide into groups of four.
 */
#include "core/text/base64.h"

#include <gtest/gtest.h>

using namespace melovia::text;

TEST(Base64, RoundTripsTheRfcExamples) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xEF\xBB\xBF", "77u/"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain);
    }
}

TEST(Base64, RefusesALengthThatIsNotAMultipleOfFour) {
    // Five characters leave one over after the group "Zm9v"; "Zg=" is one padding sign short of
    // "Zg==".
    EXPECT_FALSE(base64Decode("Zm9vY"));
    EXPECT_FALSE(base64Decode("Zg="));
}
