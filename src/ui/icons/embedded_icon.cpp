/*
 * Joins the resource prefix and the name into two PNG paths and registers both with one QIcon.
 */
#include "ui/icons/embedded_icon.h"

#include <QString>

namespace melovia::ui {

QIcon embeddedIcon(const char* name) {
    const QString base = QStringLiteral(":/melovia/icons/") + QLatin1String(name);
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"));
    icon.addFile(base + QStringLiteral("@2x.png"));
    return icon;
}

} // namespace melovia::ui
