#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;

namespace melovia::environment {
class HostEnvironment;
}
namespace melovia::platform {
class OsHostSystem;
}
namespace melovia::settings {
class PluginSettings;
}
namespace melovia::ui {
class SongOverviewWindow;
}

namespace melovia::plugin {

// The library's lifetime objects, created when the library is loaded and freed, in reverse,
// when it is unloaded: the host environment (its ini read at once), then the plug-in
// settings loaded from the application-data folder. The settings are saved at every unload.
class PluginLifetime {
public:
    PluginLifetime();
    ~PluginLifetime();
    PluginLifetime(const PluginLifetime&) = delete;
    PluginLifetime& operator=(const PluginLifetime&) = delete;

    static PluginLifetime& instance();

    // Opens the song overview modally over the caller's active window and destroys it again.
    void executePlugIn();

    // The open window during executePlugIn, else null.
    ui::SongOverviewWindow* meloviaForm() const { return m_form; }

private:
    void ensureApplication();
    void showError(const QString& message);
    void showPendingErrors();
    void endPooledThreads();

    std::unique_ptr<platform::OsHostSystem> m_system;
    std::unique_ptr<environment::HostEnvironment> m_environment;
    std::unique_ptr<settings::PluginSettings> m_settings;
    QString m_language;
    // Messages of the start-up that came before any application object could show them.
    QStringList m_pendingErrors;
    // Made on the first call when the host has no application object; kept until unload.
    std::unique_ptr<QApplication> m_ownApplication;
    ui::SongOverviewWindow* m_form = nullptr;
};

} // namespace melovia::plugin
