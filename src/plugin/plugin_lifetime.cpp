#include "plugin/plugin_lifetime.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStringList>
#include <QThreadPool>

#include <cstdio>
#include <exception>
#include <memory>

#include "core/environment/host_environment.h"
#include "core/settings/plugin_settings.h"
#include "platform/file_replace_system.h"
#include "platform/os_host_system.h"
#include "platform/window_owner.h"
#include "plugin/library_folder.h"
#include "plugin/native_owner.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview_window.h"

namespace melovia::plugin {

namespace {

using ui::fromU16;

// Created when the library is loaded and destroyed when it is unloaded.
PluginLifetime lifetime;

// The application object the library makes for a host without one wants its arguments to
// outlive it.
int applicationArgc = 1;
char applicationName[] = "Melovia";
char* applicationArgv[] = {applicationName, nullptr};

} // namespace

PluginLifetime& PluginLifetime::instance() {
    return lifetime;
}

PluginLifetime::PluginLifetime() {
    platform::installFileReplaceSystem();
    // First the host environment; reading the ini decides the data folder.
    m_system = std::make_unique<platform::OsHostSystem>();
    m_environment = std::make_unique<environment::HostEnvironment>(*m_system);
    try {
        m_language = fromU16(m_environment->iniData().language);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
    // Then the plug-in settings; a missing file keeps the defaults.
    m_settings = std::make_unique<settings::PluginSettings>();
    try {
        if (const auto message = m_settings->load(m_environment->settingsFile()))
            showError(QString::fromStdString(*message));
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

PluginLifetime::~PluginLifetime() {
    // In reverse: the settings, saved at every unload, whether a window was opened or not.
    if (m_settings) {
        try {
            if (const auto message = m_settings->save())
                showError(QString::fromStdString(*message));
        } catch (const std::exception& error) {
            showError(QString::fromUtf8(error.what()));
        }
        m_settings.reset();
    }
    // The host environment last.
    m_environment.reset();
    m_system.reset();
    m_ownApplication.reset();
}

void PluginLifetime::showError(const QString& message) {
    if (QApplication::instance() != nullptr &&
        qobject_cast<QApplication*>(QApplication::instance()) != nullptr) {
        ui::MessageBox::showError(nullptr, message);
        return;
    }
    // No application object yet: tell the terminal now and the user on the first call.
    std::fprintf(stderr, "Melovia: %s\n", message.toLocal8Bit().constData());
    m_pendingErrors << message;
}

void PluginLifetime::showPendingErrors() {
    const QStringList pending = std::exchange(m_pendingErrors, {});
    for (const QString& message : pending)
        ui::MessageBox::showError(nullptr, message);
}

void PluginLifetime::ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    // Qt looks for its platform plug-in beside the host program; ours lie beside the library.
    if (const QString folder = libraryFolder(); !folder.isEmpty())
        QCoreApplication::addLibraryPath(folder);
    m_ownApplication = std::make_unique<QApplication>(applicationArgc, applicationArgv);
}

void PluginLifetime::executePlugIn() {
    ensureApplication();
    showPendingErrors();

    ui::SongOverviewWindow::Context context;
    context.settings = m_settings.get();
    context.hostLanguage = m_language;
    context.songBaseDir = [this] { return fromU16(m_environment->songBaseDir()); };
    context.dataDir = [this] { return fromU16(m_environment->dataDir()); };

    // The caller's active window owns the overview; without one it has no owner.
    QWidget* owner = QApplication::activeWindow();
    auto form = std::make_unique<ui::SongOverviewWindow>(std::move(context), owner);
    m_form = form.get();
    // The window goes before the call returns, whether it returns or throws.
    const auto ended = qScopeGuard([this, &form] {
        m_form = nullptr;
        form.reset();
        endPooledThreads();
    });
    // A host that is no Qt program has native windows only: own the overview by those.
    if (owner == nullptr) {
        if (const std::uintptr_t active = platform::activeWindow(); active != 0)
            ownByNativeWindow(*form, active);
    }
    form->showModal();
}

void PluginLifetime::endPooledThreads() {
    // Our own application object goes at unload, with the loader locked: there no thread can
    // end, and its wait for the pool's threads would never return. So they end after each call.
    if (m_ownApplication)
        QThreadPool::globalInstance()->waitForDone();
}

} // namespace melovia::plugin
