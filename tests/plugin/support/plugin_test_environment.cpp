/*
 * Gives a plug-in test its own host data folder and reads the state of the overview window for it.
 * The constructor settles the data folder, and the ini, the settings path and the clean-up all
 * build on it, so an object must exist before the library is loaded. An empty data folder means
 * that the setup failed, which isValid() reports. The two free functions find the modal overview
 * and its song count, and both cope with there being no window.
 */
#include "support/plugin_test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#if defined(_WIN32)
#include <shlobj.h>
#include <windows.h>

namespace {

// The host's files the tests write, and the user's own while they run.
const QStringList hostFiles{QStringLiteral("Korvane.ini"), QStringLiteral("Melovia.cfg")};

// Where the library finds the host's data and keeps its settings.
QString applicationDataFolder() {
    wchar_t path[MAX_PATH];
    // The flag has the folder created if it is absent; an empty result tells the constructor to
    // give up.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path)))
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(path));
}

} // namespace
#endif

PluginTestEnvironment::PluginTestEnvironment() {
    if (!m_folder.isValid())
        return;
#if defined(_WIN32)
    const QString base = applicationDataFolder();
    if (base.isEmpty())
        return;
    m_dataFolder = base + QStringLiteral("/Korvane");
    QDir().mkpath(m_dataFolder);
    // A file that is not there makes the rename fail, which leaves nothing to put back.
    for (const QString& name : hostFiles)
        QFile::rename(m_dataFolder + u'/' + name, m_folder.filePath(name));
#else
    // Set for the whole process, so a library loaded later sees it too.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    m_dataFolder = m_folder.filePath(QStringLiteral("Korvane"));
    QDir().mkpath(m_dataFolder);
#endif
}

// The body runs before the members are destroyed, so the files put aside in m_folder still exist
// here.
PluginTestEnvironment::~PluginTestEnvironment() {
#if defined(_WIN32)
    if (m_dataFolder.isEmpty())
        return;
    for (const QString& name : hostFiles) {
        // The test's file has to go first, as QFile::rename does not overwrite an existing one.
        QFile::remove(m_dataFolder + u'/' + name);
        QFile::rename(m_folder.filePath(name), m_dataFolder + u'/' + name);
    }
#endif
}

void PluginTestEnvironment::writeHostIni(const QString& songFolder, const QString& language) const {
    QFile ini(m_dataFolder + QStringLiteral("/Korvane.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    // The folder as the host's own settings spell it.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(songFolder).absoluteFilePath() + u'/');
    // Both values go into one arg() call, so a "%2" inside the folder name is not taken for the
    // language's place.
    ini.write(QStringLiteral("[Directories]\nFolienBaseDir=%1\n[General]\nLanguage=%2\n")
                  .arg(folder, language)
                  .toUtf8());
}

QString PluginTestEnvironment::settingsFile() const {
    return m_dataFolder + QStringLiteral("/Melovia.cfg");
}

QString PluginTestEnvironment::pluginFile() {
    return QStringLiteral(MELOVIA_PLUGIN_FILE);
}

QString PluginTestEnvironment::songsFolder() {
    return QStringLiteral(MELOVIA_TESTS_DIR "/ui/fixtures/songs");
}

// A modal widget of another name, such as a message box, counts as no overview.
QWidget* openOverview() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName() == QLatin1String("MeloviaForm") ? modal
                                                                                   : nullptr;
}

// Accepts null and then gives an empty text, so callers can poll before the window is open.
QString overviewSongCount(QWidget* overview) {
    auto* panel = overview != nullptr
                      ? overview->findChild<QLabel*>(QStringLiteral("songCountPanel"))
                      : nullptr;
    return panel != nullptr ? panel->text() : QString();
}
