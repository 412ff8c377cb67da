// melovia print FOLDER OUT.pdf [--columns FIELD,...] [--language de|en]: the
// window's print of the catalogue (the four fixed columns unless others are
// named), as a PDF file.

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
#include "language_choice.h"
#include "path_argument.h"
#include "printable_text.h"
#include "report_commands.h"
#include "report_request.h"
#include "ui/print/report_painter.h"
#include "ui/report/report_columns.h"
#include "ui/ui_language.h"

namespace melovia::cli {
namespace {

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

// Qt would try every page and complain on each; a folder that is not there is
// said once.
std::optional<std::string> reasonNotToWrite(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return error ? error.message()
                     : std::make_error_code(std::errc::no_such_file_or_directory).message();
    }
    return std::nullopt;
}

int runPrint(CommandContext& context) {
    std::string problem;
    const auto request = reportRequest(context.arguments, problem);
    if (!request) {
        return usageError(context, problem);
    }
    const std::filesystem::path target = pathOf(request->output);
    if (target.extension() != ".pdf" && target.extension() != ".PDF") {
        return usageError(context,
                          "the output file must end in .pdf: " + quotedName(request->output));
    }
    if (const auto reason = reasonNotToWrite(target)) {
        return fail(context.err,
                    "Cannot create file " + quotedName(request->output) + ": " + *reason);
    }
    // Fonts need a GUI application; no display is needed for a file.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "melovia";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    catalogue::SongCatalogue catalogue;
    const auto songs = loadReportSongs(*request, catalogue, context.err);
    if (!songs) {
        return exitFailure;
    }
    ui::activateLanguage(request->german ? *request->german : germanLikeTheWindow());
    const auto table = output::buildSongReport(
        *songs, ui::reportColumns(request->columns.value_or(output::fixedPrintColumns())));

    const QByteArray pdf = pdfBytes(table);
    if (pdf.isEmpty()) {
        return fail(context.err, "Cannot create file " + quotedName(request->output));
    }
    if (auto error = fileio::replaceFileContents(
            target, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
        return fail(context.err, printable(*error));
    }
    return exitSuccess;
}

const CommandRegistration registration{"print", printCommand(runPrint)};

} // namespace
} // namespace melovia::cli
