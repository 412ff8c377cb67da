/*
 * Picks the default columns by walking the designed order and leaving out the always hidden one
 * and, for a German window, the three hidden by caption: 24 of 28 remain in German, 27 otherwise.
 */
#include "core/settings/shown_columns.h"

#include <algorithm>

namespace melovia::settings {

std::vector<SongColumn> defaultShownColumns(bool german) {
    std::vector<SongColumn> shown;
    for (const SongColumn column : designedColumnOrder) {
        const bool hiddenByCaption =
            german && std::any_of(initiallyHiddenColumns.begin(), initiallyHiddenColumns.end(),
                                  [column](const auto& hidden) { return hidden.column == column; });
        if (column != alwaysHiddenColumn && !hiddenByCaption) {
            shown.push_back(column);
        }
    }
    return shown;
}

} // namespace melovia::settings
