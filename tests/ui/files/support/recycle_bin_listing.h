#pragma once

// What the Windows shell's recycle bin lists, as a person sees it in its folder window. The
// trash of a Linux desktop is checked through its files instead.

#include <QList>
#include <QString>

#ifdef Q_OS_WIN

namespace melovia::ui::testing {

struct RecycledItem {
    QString name;           // as the bin shows it; the extension may be hidden
    QString originalFolder; // where it was deleted from
};

QList<RecycledItem> recycleBinItems();

} // namespace melovia::ui::testing

#endif
