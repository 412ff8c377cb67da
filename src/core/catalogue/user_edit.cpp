#include "core/catalogue/user_edit.h"

#include "core/catalogue/copyright_check.h"

namespace melovia::catalogue {

bool isUserSettable(SongColumn column) {
    return !columnInfo(column).readOnly && column != SongColumn::AbsoluteFileName &&
           column != SongColumn::AblaufplanIndex;
}

SongValue emptyValue(SongColumn column) {
    switch (columnInfo(column).kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        return std::u16string();
    case ColumnKind::Boolean:
        return false;
    case ColumnKind::Integer:
        break;
    }
    return column == SongColumn::LangCount ? SongValue{} : SongValue{qaNotChecked};
}

std::vector<FieldEdit> storedChanges(const SongRecord& record,
                                     const std::vector<FieldEdit>& edits) {
    std::vector<FieldEdit> changes;
    bool copyrightTextChanged = false;
    bool copyrightCheckSet = false;
    for (const FieldEdit& edit : edits) {
        // Noted before the equality test, so an edit that sets the check to the value it already
        // has still prevents the automatic reset below.
        copyrightCheckSet |= edit.column == SongColumn::SongQACopyright;
        if (record.value(edit.column) == edit.value) {
            continue;
        }
        copyrightTextChanged |= clearsCopyrightCheck(edit.column);
        changes.push_back(edit);
    }
    // One reset is enough however many texts changed. It comes after the user's own edits.
    if (copyrightTextChanged && !copyrightCheckSet) {
        changes.push_back({SongColumn::SongQACopyright, qaNotChecked});
    }
    return changes;
}

} // namespace melovia::catalogue
