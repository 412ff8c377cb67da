// melovia export FOLDER OUT.xls|OUT.xlsx [--columns FIELD,...] [--schedule FILE]
// [--language de|en]: the songs as a workbook, as the window's export writes it.

#include <QCoreApplication>

#include <filesystem>
#include <ostream>

#include "command_registry.h"
#include "core/output/song_report.h"
#include "report_commands.h"
#include "report_request.h"
#include "ui/export/report_columns.h"
#include "ui/export/workbook_file.h"
#include "ui/ui_language.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = exportUsage;

bool hasWorkbookExtension(const std::string& name) {
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    return ui::workbookFileName(path) == path;
}

int runExport(CommandContext& context) {
    const auto request =
        parseReportRequest(context.arguments, output::defaultReportColumns(), true, context.err);
    if (!request) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    if (!hasWorkbookExtension(request->output)) {
        context.err << "melovia: the output file must end in .xls or .xlsx: " << request->output
                    << '\n';
        return exitUsage;
    }
    catalogue::SongCatalogue catalogue;
    const auto songs = loadReportSongs(*request, catalogue, context.err);
    if (!songs) {
        return exitFailure;
    }
    int argc = 1;
    char name[] = "melovia";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ui::activateLanguage(request->german);
    const auto table = output::buildSongReport(*songs, ui::reportColumns(request->columns));
    try {
        const std::string cut = ui::saveWorkbook(
            table,
            std::filesystem::path(std::u8string(request->output.begin(), request->output.end())));
        if (!cut.empty()) {
            context.err << "melovia: " << cut << '\n';
        }
    } catch (const std::exception& error) {
        context.err << "melovia: " << error.what() << '\n';
        return exitFailure;
    }
    return exitSuccess;
}

const CommandRegistration registration{"export", {usage, runExport}};

} // namespace
} // namespace melovia::cli
