/*
 * Forms the C boundary between the host and the library. ExecutePlugIn passes the call to the one
 * PluginLifetime and turns whatever it throws into an error message, while the other two only
 * answer constants.
 */
#include "plugin/plugin_exports.h"

#include <QString>

#include <cstdio>
#include <exception>

#include "plugin/plugin_lifetime.h"
#include "ui/message_box.h"
#include "ui/song_overview_window.h"

namespace {

constexpr std::int32_t interfaceVersion = 4;

void reportEscapedError(const QString& message) {
    // Nothing may cross the library boundary as an exception.
    try {
        melovia::ui::MessageBox::showError(nullptr, message);
    } catch (...) {
        // Showing the box can throw too; the terminal is then the last resort.
        std::fprintf(stderr, "Melovia: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

extern "C" {

MELOVIA_EXPORT void MELOVIA_CALL ExecutePlugIn(std::int32_t /*hostValue*/) {
    try {
        melovia::plugin::PluginLifetime::instance().executePlugIn();
    } catch (const std::exception& error) {
        reportEscapedError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportEscapedError(QStringLiteral("Unknown error"));
    }
}

MELOVIA_EXPORT const void* MELOVIA_CALL GetForm() {
    // The address of a static object: the same at each call while the library stays loaded.
    return &melovia::ui::SongOverviewWindow::staticMetaObject;
}

MELOVIA_EXPORT std::int32_t MELOVIA_CALL GetInterfaceVersion() {
    return interfaceVersion;
}
}
