// korvane-host: a small stand-in for Korvane that loads the Melovia plug-in.
//
//   korvane-host [/KVAppData DIR] [--plugin FILE] [--open-overview] [--screenshot FILE]
//
// Korvane's own options (/KVAppData and the rest) are read by the plug-in from this
// process's command line, as in the real host.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "core/environment/host_environment.h"
#include "host_window.h"
#include "platform/file_replace_system.h"
#include "platform/os_host_system.h"
#include "ui/qt_text.h"

namespace {

using melovia::ui::fromU16;

// The library beside the program, else the one of the build tree.
QString defaultPluginFile() {
    const QDir programDir(QCoreApplication::applicationDirPath());
#if defined(Q_OS_WIN)
    const QString besideProgram = programDir.filePath(QStringLiteral("Melovia.dll"));
#else
    const QString besideProgram = programDir.filePath(QStringLiteral("libMelovia.so"));
#endif
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QStringLiteral(MELOVIA_PLUGIN_BUILD_FILE);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    melovia::platform::installFileReplaceSystem();
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));

    // Korvane's own options ("/KVAppData DIR") count as positional arguments here.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A stand-in for Korvane that runs the Melovia plug-in."));
    parser.addHelpOption();
    const QCommandLineOption pluginOption(QStringLiteral("plugin"),
                                          QStringLiteral("The plug-in library to load."),
                                          QStringLiteral("file"), defaultPluginFile());
    const QCommandLineOption openOption(QStringLiteral("open-overview"),
                                        QStringLiteral("Open the song overview at start."));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Once the overview has loaded, save a picture of it to the file and quit."),
        QStringLiteral("file"));
    parser.addOptions({pluginOption, openOption, screenshotOption});
    parser.parse(QApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);

    melovia::platform::OsHostSystem system;
    melovia::environment::HostEnvironment environment(system);
    const QString dataDir = fromU16(environment.dataDir());

    korvane_host::HostWindow window(dataDir, parser.value(pluginOption));
    window.show();
    window.start();
    if (parser.isSet(openOption) || parser.isSet(screenshotOption)) {
        if (parser.isSet(screenshotOption))
            window.screenshotOverviewAndQuit(parser.value(screenshotOption));
        QTimer::singleShot(0, &window, &korvane_host::HostWindow::openOverview);
    }
    const int result = QApplication::exec();
    window.plugin().unload();
    return result;
}
