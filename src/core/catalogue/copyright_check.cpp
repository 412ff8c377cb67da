/*
 * Decides from a fixed list of eight columns; a column not listed, including one added to the enum
 * later, leaves the check as it is.
 */
#include "core/catalogue/copyright_check.h"

namespace melovia::catalogue {

bool clearsCopyrightCheck(SongColumn column) {
    switch (column) {
    case SongColumn::Title:
    case SongColumn::OTitle:
    case SongColumn::Author:
    case SongColumn::Musik:
    case SongColumn::Translation:
    case SongColumn::Copyright:
    case SongColumn::NatCopyright:
    case SongColumn::Rights:
        return true;
    default:
        return false;
    }
}

} // namespace melovia::catalogue
