// melovia export FOLDER OUT.xls|OUT.xlsx [--columns FIELD,...] [--schedule
// FILE]
// [--language de|en]: the songs as a workbook, as the window's export writes
// it.

#include <QCoreApplication>

#include <filesystem>
#include <ostream>

#include "command_registry.h"
#include "core/output/song_report.h"
#include "core/settings/shown_columns.h"
#include "language_choice.h"
#include "path_argument.h"
#include "printable_text.h"
#include "report_commands.h"
#include "report_request.h"
#include "ui/export/workbook_file.h"
#include "ui/report/report_columns.h"
#include "ui/ui_language.h"

namespace melovia::cli {
namespace {

bool hasWorkbookExtension(const std::filesystem::path& path) {
    // A name passes when workbookFileName gives it back unchanged, so the rule for extensions
    // stays in that one function and is not repeated here.
    return ui::workbookFileName(path) == path;
}

int runExport(CommandContext& context) {
    std::string problem;
    // The arguments and the output name are checked before Qt starts and the songs are loaded, so
    // a wrong call ends at once with the usage line.
    const auto request = reportRequest(context.arguments, problem);
    if (!request) {
        return usageError(context, problem);
    }
    const std::filesystem::path target = pathOf(request->output);
    if (!hasWorkbookExtension(target)) {
        return usageError(context, "the output file must end in .xls or .xlsx: " +
                                       quotedName(request->output));
    }
    int argc = 1;
    // QCoreApplication keeps referring to argc and argv, so these locals have to outlive it; argv
    // also ends with a null pointer, as in main.
    char name[] = "melovia";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    catalogue::SongCatalogue catalogue;
    const auto songs = loadReportSongs(*request, catalogue, context.err);
    if (!songs) {
        return exitFailure;
    }
    // One choice serves both the language of the texts and the default columns, which apply only
    // when the request names none.
    const bool german = request->german ? *request->german : germanLikeTheWindow();
    ui::activateLanguage(german);
    const auto table = output::buildSongReport(*songs, ui::reportColumns(request->columns.value_or(
                                                           settings::defaultShownColumns(german))));
    try {
        // A text that comes back is a notice and no failure: it goes to standard error, the exit
        // code of fail is dropped and the command still ends with 0. Only an exception ends it
        // with 1.
        if (const std::string cut = ui::saveWorkbook(table, target); !cut.empty()) {
            fail(context.err, printable(cut));
        }
    } catch (const std::exception& error) {
        return fail(context.err, printable(error.what()));
    }
    return exitSuccess;
}

const CommandRegistration registration{"export", exportCommand(runExport)};

} // namespace
} // namespace melovia::cli
