#include <gtest/gtest.h>

#include "core/catalogue/copyright_check.h"

using melovia::catalogue::clearsCopyrightCheck;
using melovia::catalogue::columnAt;
using melovia::catalogue::columnInfo;
using melovia::catalogue::songColumnCount;

TEST(CopyrightCheckTest, EightColumnsClearIt) {
    std::vector<std::string_view> clearing;
    for (int index = 0; index < songColumnCount; ++index) {
        if (clearsCopyrightCheck(columnAt(index))) {
            clearing.push_back(columnInfo(columnAt(index)).name);
        }
    }
    // Names are compared in column order, so a column added to the rule, dropped from it or moved
    // fails here.
    EXPECT_EQ(clearing,
              (std::vector<std::string_view>{"Title", "OTitle", "Author", "Musik", "Translation",
                                             "Copyright", "NatCopyright", "Rights"}));
}
