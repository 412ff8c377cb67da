/*
 * Supplies the table that pairs colour numbers with their names. Plain colours are given as
 * literal numbers and system colours are computed from their index. The table is built on the
 * first call, and each caller gets a reference to the same one.
 */
#include "core/stream/colour_identifiers.h"

namespace melovia::stream {
namespace {

// System colours are the system colour index with the high byte set.
constexpr std::int32_t systemColour(std::int32_t index) {
    // The value is put together unsigned, since 0xFF000000 does not fit a signed 32-bit integer,
    // and then wraps to a negative number: index 15 gives 0xFF00000F, which is -16777201.
    return static_cast<std::int32_t>(0xFF000000u | static_cast<std::uint32_t>(index));
}

} // namespace

const IdentifierTable& colourIdentifiers() {
    // Red is in the low byte of a plain colour: clRed is 0x0000FF and clBlue 0xFF0000. System
    // colours are negative, so they cannot collide with the plain ones or with clDefault and
    // clNone, which are all zero or above.
    static const IdentifierTable table{{
        {0x000000, "clBlack"},
        {0x000080, "clMaroon"},
        {0x008000, "clGreen"},
        {0x008080, "clOlive"},
        {0x800000, "clNavy"},
        {0x800080, "clPurple"},
        {0x808000, "clTeal"},
        {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"},
        {0x0000FF, "clRed"},
        {0x00FF00, "clLime"},
        {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},
        {0xFF00FF, "clFuchsia"},
        {0xFFFF00, "clAqua"},
        {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"},
        {0xF0CAA6, "clSkyBlue"},
        {0xF0FBFF, "clCream"},
        {0xA4A0A0, "clMedGray"},
        {systemColour(10), "clActiveBorder"},
        {systemColour(2), "clActiveCaption"},
        {systemColour(12), "clAppWorkSpace"},
        {systemColour(1), "clBackground"},
        {systemColour(15), "clBtnFace"},
        {systemColour(20), "clBtnHighlight"},
        {systemColour(16), "clBtnShadow"},
        {systemColour(18), "clBtnText"},
        {systemColour(9), "clCaptionText"},
        {0x20000000, "clDefault"},
        {systemColour(27), "clGradientActiveCaption"},
        {systemColour(28), "clGradientInactiveCaption"},
        {systemColour(17), "clGrayText"},
        {systemColour(13), "clHighlight"},
        {systemColour(14), "clHighlightText"},
        {systemColour(26), "clHotLight"},
        {systemColour(11), "clInactiveBorder"},
        {systemColour(3), "clInactiveCaption"},
        {systemColour(19), "clInactiveCaptionText"},
        {systemColour(24), "clInfoBk"},
        {systemColour(23), "clInfoText"},
        {systemColour(4), "clMenu"},
        {systemColour(30), "clMenuBar"},
        {systemColour(29), "clMenuHighlight"},
        {systemColour(7), "clMenuText"},
        {0x1FFFFFFF, "clNone"},
        {systemColour(0), "clScrollBar"},
        {systemColour(21), "cl3DDkShadow"},
        {systemColour(22), "cl3DLight"},
        {systemColour(5), "clWindow"},
        {systemColour(6), "clWindowFrame"},
        {systemColour(8), "clWindowText"},
    }};
    return table;
}

} // namespace melovia::stream
