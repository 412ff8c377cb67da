/*
 * Checks the print settings: their defaults, their way through the binary object stream and back,
 * and the filling in of date and page texts. A stream that is cut short must raise StreamError.
 */
#include "core/output/print_design.h"

#include <gtest/gtest.h>

#include "core/stream/object_stream.h"
#include "core/stream/stream_error.h"

namespace melovia::output {
namespace {

TEST(PrintDesign, TheDesignedSettingsAsDefaults) {
    const PrintDesign design;
    EXPECT_EQ(design.paperWidth, 210000);
    EXPECT_EQ(design.paperHeight, 297000);
    EXPECT_EQ(design.marginLeft, 12700);
    EXPECT_EQ(design.marginBottom, 12700);
    EXPECT_EQ(design.footerLeft, u"[Date Printed]");
    EXPECT_EQ(design.footerRight, u"[Page # of Pages #]");
    EXPECT_EQ(design.title, u"Songübersicht");
}

TEST(PrintDesign, SurvivesTheBinaryStreamWithItsFrame) {
    PrintDesign design;
    // Changes numbers, an enum and texts, and empties a footer that has a default, so the round
    // trip must carry an empty text too.
    design.marginLeft = 20000;
    design.orientation = PageOrientation::Landscape;
    design.title = u"Lieder für Ostern";
    design.footerLeft.clear();
    design.headerCenter = u"Gemeinde";
    const std::string bytes = stream::saveObjectToStream(design, false);
    EXPECT_EQ(bytes.substr(0, 4), "TPF0");
    EXPECT_NE(bytes.find("TdxGridReportLink"), std::string::npos);
    EXPECT_NE(bytes.find("dxSongGridPrint"), std::string::npos);
    // Starts from blank() and not from a default design, so equality doesn't rest on defaults set
    // beforehand.
    PrintDesign read = PrintDesign::blank();
    EXPECT_TRUE(stream::loadObjectFromStream(read, bytes));
    EXPECT_EQ(read, design);
}

TEST(PrintDesign, ADamagedStreamIsRefused) {
    PrintDesign design;
    std::string bytes = stream::saveObjectToStream(design, false);
    bytes.resize(bytes.size() / 2);
    PrintDesign read = PrintDesign::blank();
    EXPECT_THROW(stream::loadObjectFromStream(read, bytes), stream::StreamError);
}

TEST(PrintDesign, AutoTextsBecomeDateAndPageNumbers) {
    // The page token is replaced by the given pattern, whose first # becomes page 2 and second #
    // the total of 5. Text without a token stays as it is.
    EXPECT_EQ(expandAutoText(u"[Page # of Pages #]", u"16.12.2026", u"Seite # von #", 2, 5),
              u"Seite 2 von 5");
    EXPECT_EQ(expandAutoText(u"Stand: [Date Printed]", u"16.12.2026", u"Page # of #", 1, 1),
              u"Stand: 16.12.2026");
    EXPECT_EQ(expandAutoText(u"Songs", u"x", u"Page # of #", 1, 1), u"Songs");
}

} // namespace
} // namespace melovia::output
