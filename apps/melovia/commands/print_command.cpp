// melovia print FOLDER OUT.pdf [--columns FIELD,...] [--language de|en]: the window's print
// of the catalogue (the four fixed columns unless others are named), as a PDF file.

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>
#include <memory>
#include <ostream>

#include "command_registry.h"
#include "core/fileio/safe_file_replace.h"
#include "core/output/print_design.h"
#include "core/output/song_report.h"
#include "language_choice.h"
#include "report_commands.h"
#include "report_request.h"
#include "ui/export/report_columns.h"
#include "ui/print/report_painter.h"
#include "ui/ui_language.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = printUsage;

bool writePdf(const output::ReportTable& table, const std::filesystem::path& path) {
    const output::PrintDesign design;
    {
        QPdfWriter writer(QString::fromStdU16String(path.u16string()));
        writer.setResolution(300);
        writer.setTitle(QString::fromStdU16String(design.title));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        ui::ReportPainter(table, design).paint(writer);
    }
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

int runPrint(CommandContext& context) {
    const auto request = parseReportRequest(context.arguments, false, context.err);
    if (!request) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const std::filesystem::path target(
        std::u8string(request->output.begin(), request->output.end()));
    if (target.extension() != ".pdf" && target.extension() != ".PDF") {
        context.err << "melovia: the output file must end in .pdf: " << request->output << '\n';
        return exitUsage;
    }
    catalogue::SongCatalogue catalogue;
    const auto songs = loadReportSongs(*request, catalogue, context.err);
    if (!songs) {
        return exitFailure;
    }
    // Fonts need a GUI application; no display is needed for a file.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "melovia";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const bool german = request->german ? *request->german : germanLikeTheWindow();
    ui::activateLanguage(german);
    const auto table = output::buildSongReport(
        *songs, ui::reportColumns(request->columns.value_or(output::fixedPrintColumns())));

    const std::filesystem::path temporary = fileio::temporaryFileName(target);
    if (!writePdf(table, temporary)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        context.err << "melovia: Cannot create file \"" << request->output << "\"\n";
        return exitFailure;
    }
    if (auto error = fileio::replaceOrMoveFile(target, temporary)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        context.err << "melovia: " << *error << '\n';
        return exitFailure;
    }
    return exitSuccess;
}

const CommandRegistration registration{"print", {usage, runPrint}};

} // namespace
} // namespace melovia::cli
