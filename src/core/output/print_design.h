#pragma once

// What the user set up for printing the song grid, remembered between runs in
// "MeloviaPrintDesign.cfg" as a binary component stream of the report link.

#include <cstdint>
#include <string>

#include "core/stream/streamable.h"

namespace melovia::output {

inline constexpr char printDesignFileName[] = "MeloviaPrintDesign.cfg";
inline constexpr char printDesignClass[] = "TdxGridReportLink";
inline constexpr char printDesignObject[] = "dxSongGridPrint";

// Auto-texts of headers and footers, replaced when a page is printed.
inline constexpr char16_t datePrintedText[] = u"[Date Printed]";
inline constexpr char16_t pageOfPagesText[] = u"[Page # of Pages #]";

enum class PageOrientation { Portrait, Landscape };

// Lengths in thousandths of a millimetre, as the design file stores them.
class PrintDesign final : public stream::Streamable {
public:
    std::int32_t paperWidth = 210000; // A4
    std::int32_t paperHeight = 297000;
    PageOrientation orientation = PageOrientation::Portrait;
    std::int32_t marginLeft = 12700;
    std::int32_t marginTop = 12700;
    std::int32_t marginRight = 12700;
    std::int32_t marginBottom = 12700;
    std::int32_t headerDistance = 6350;
    std::int32_t footerDistance = 6350;
    std::u16string title = u"Songübersicht";
    std::u16string headerLeft, headerCenter, headerRight;
    std::u16string footerLeft = datePrintedText;
    std::u16string footerCenter;
    std::u16string footerRight = pageOfPagesText;

    // The design before a stored one is read: the texts empty, so that a text the user
    // cleared (and which is therefore not written) stays cleared.
    static PrintDesign blank();

    std::string className() const override { return printDesignClass; }
    std::string streamName() const override { return printDesignObject; }
    std::vector<stream::Property> properties() override;

    bool operator==(const PrintDesign&) const = default;
};

// "[Date Printed]" and "[Page # of Pages #]" in a header or footer text replaced by the date
// and by the page text, e.g. "Page 2 of 5" ("#" stands for the numbers in that order).
std::u16string expandAutoText(std::u16string_view text, std::u16string_view date,
                              std::u16string_view pageOfPagesPattern, int page, int pages);

} // namespace melovia::output
