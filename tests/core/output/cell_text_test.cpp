/*
 * Checks two steps that make text fit for a sheet: replacing code units that XML can't hold, and
 * cutting cells that are too long. Both must respect surrogate pairs.
 */
#include "core/output/cell_text.h"

#include <gtest/gtest.h>

using namespace melovia::output;

TEST(XmlSafeText, ReplacesWhatXmlCannotCarry) {
    // A valid pair passes unchanged. The same two units in reverse order are two lone surrogates,
    // and each becomes U+FFFD.
    const std::u16string pair{0xD83D, 0xDE00};
    const struct {
        std::u16string in, out;
    } cases[] = {
        {u"plain\ttab\r\nline", u"plain\ttab\r\nline"},
        {{u'a', 0xFFFE, 0xFFFF, u'b'}, {u'a', 0xFFFD, 0xFFFD, u'b'}},
        {{0x0001, 0x001F, 0x000B}, {0xFFFD, 0xFFFD, 0xFFFD}},
        {{0xD800, u'x'}, {0xFFFD, u'x'}},
        {{u'x', 0xDC00}, {u'x', 0xFFFD}},
        {pair, pair},
        {{0xDE00, 0xD83D}, {0xFFFD, 0xFFFD}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlSafeText(c.in), c.out);
    }
}

TEST(CutLongCells, CutsAtTheLimitKeepingPairsAndNamesTheSongs) {
    ReportTable table;
    table.headers = {u"Title", u"Count"};
    std::u16string split(maxCellText - 1, u'x');
    // The pair straddles the limit, so the cut drops it whole and leaves maxCellText - 1 units.
    split += {0xD83D, 0xDE00, u'y'};
    table.rows = {{std::u16string(maxCellText, u'a'), 1.0},
                  {split, 2.0},
                  {std::u16string(maxCellText + 1, u'b'), std::monostate{}}};
    table.rowNames = {u"a.sng", u"b.sng", u"c.sng"};

    EXPECT_EQ(cutLongCells(table), "A cell holds at most 32,767 characters, so the text of 2 "
                                   "songs was cut: b.sng, c.sng");
    EXPECT_EQ(std::get<std::u16string>(table.rows[0][0]).size(), maxCellText);
    EXPECT_EQ(std::get<std::u16string>(table.rows[1][0]), std::u16string(maxCellText - 1, u'x'));
    EXPECT_EQ(std::get<std::u16string>(table.rows[2][0]).size(), maxCellText);
    // The first call shortened the table in place, so a second finds nothing to cut or report.
    EXPECT_EQ(cutLongCells(table), "");
}
