/*
 * Gives the plug-in tests a configuration folder of their own and lets them look at the open
 * overview. The constructor has to run before the library is loaded, because it redirects
 * XDG_CONFIG_HOME for the whole process; the ini and settings paths then lie in the same temporary
 * folder.
 */
#include "support/plugin_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

PluginTestEnvironment::PluginTestEnvironment() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    // The subfolder must exist first: opening a file for writing does not create its folder, and
    // writeHostIni() returns silently when the open fails.
    QDir(m_folder.path()).mkpath(QStringLiteral("Korvane"));
}

void PluginTestEnvironment::writeHostIni(const QString& songFolder, const QString& language) const {
    QFile ini(m_folder.filePath(QStringLiteral("Korvane/Korvane.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    // Both values are filled in by one arg() call, so a "%2" within the folder name would not be
    // replaced.
    ini.write(QStringLiteral("[Directories]\nFolienBaseDir=%1/\n[General]\nLanguage=%2\n")
                  .arg(songFolder, language)
                  .toUtf8());
}

QString PluginTestEnvironment::settingsFile() const {
    return m_folder.filePath(QStringLiteral("Korvane/Melovia.cfg"));
}

QString PluginTestEnvironment::pluginFile() {
    return QStringLiteral(MELOVIA_PLUGIN_FILE);
}

QString PluginTestEnvironment::songsFolder() {
    return QStringLiteral(MELOVIA_TESTS_DIR "/ui/fixtures/songs");
}

QWidget* openOverview() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName() == QLatin1String("MeloviaForm") ? modal
                                                                                   : nullptr;
}

QString overviewSongCount(QWidget* overview) {
    auto* panel = overview != nullptr
                      ? overview->findChild<QLabel*>(QStringLiteral("songCountPanel"))
                      : nullptr;
    return panel != nullptr ? panel->text() : QString();
}
