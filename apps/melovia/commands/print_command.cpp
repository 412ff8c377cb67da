// melovia print FOLDER OUT.pdf [--columns FIELD,...] [--language de|en]: the window's print
// of the catalogue (the four fixed columns unless others are named), as a PDF file.

#include <QBuffer>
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
#include "report_commands.h"
#include "report_request.h"
#include "ui/export/report_columns.h"
#include "ui/print/report_painter.h"
#include "ui/ui_language.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = printUsage;

// The PDF in memory: the file is then written as a song is, so that a full disk or a
// missing folder ends in one message and the old file stays.
QByteArray pdfBytes(const output::ReportTable& table) {
    const output::PrintDesign design;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(QString::fromStdU16String(design.title));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        ui::ReportPainter(table, design).paint(writer);
    }
    return buffer.data();
}

int runPrint(CommandContext& context) {
    const auto request =
        parseReportRequest(context.arguments, output::fixedPrintColumns(), false, context.err);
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
    ui::activateLanguage(request->german);
    const auto table = output::buildSongReport(*songs, ui::reportColumns(request->columns));

    const QByteArray pdf = pdfBytes(table);
    if (pdf.isEmpty()) {
        context.err << "melovia: Cannot create file \"" << request->output << "\"\n";
        return exitFailure;
    }
    if (auto error = fileio::replaceFileContents(
            target, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
        context.err << "melovia: " << *error << '\n';
        return exitFailure;
    }
    return exitSuccess;
}

const CommandRegistration registration{"print", {usage, runPrint}};

} // namespace
} // namespace melovia::cli
