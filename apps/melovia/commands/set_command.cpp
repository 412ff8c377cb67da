// melovia set FILE.sng COLUMN=VALUE... | set FILE.sng... -- COLUMN=VALUE...:
// changes header fields and stores each song through the header write-back,
// with the file's own lyrics as the preview text. "-" reads the file names from
// standard input, one per line.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "command_registry.h"
#include "core/catalogue/file_stamp.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back.h"
#include "core/catalogue/user_edit.h"
#include "core/text/unicode_conversion.h"
#include "path_argument.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

using catalogue::SongColumn;
using catalogue::SongValue;

using Assignment = catalogue::FieldEdit;

// from_chars takes a leading minus but neither a plus sign nor spaces, and stops at the first
// character it cannot use. Comparing end with the end of the text therefore turns away "12a",
// while the error code covers empty text and numbers beyond 32 bits such as 2147483648.
std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// Relies on the quality check columns having consecutive indexes: every column from SongQAText to
// SongQAPublisher gets the 0 to 2 limit, so a column placed between them would get it too.
bool isQualityCheck(SongColumn column) {
    const int index = catalogue::columnIndex(column);
    return index >= catalogue::columnIndex(SongColumn::SongQAText) &&
           index <= catalogue::columnIndex(SongColumn::SongQAPublisher);
}

// The value as the column's kind; an empty value clears the field. Sets
// `problem` when the value does not fit.
SongValue parseValue(SongColumn column, std::string_view text, std::string& problem) {
    const auto kind = catalogue::columnInfo(column).kind;
    // Text is taken as it stands, so only integer columns can set a problem.
    if (kind != catalogue::ColumnKind::Integer) {
        return text::utf8ToUtf16(text);
    }
    // Has to come before parseInteger, which gives nothing for empty text and would turn clearing
    // a number into an error.
    if (text.empty()) {
        return catalogue::emptyValue(column);
    }
    const auto number = parseInteger(text);
    // For a quality check column 3, -1 and "x" all give the same message; for other integer
    // columns only text that is no 32-bit integer fails.
    if (!number || (isQualityCheck(column) && (*number < 0 || *number > 2))) {
        problem = isQualityCheck(column) ? "must be 0, 1 or 2" : "is not an integer";
        // Only fills the return slot: the caller tells failure by the problem text, not by this
        // value.
        return {};
    }
    return *number;
}

// Splits at the first equals sign, so the value may contain more of them: "A=b=c" is column A with
// the value "b=c". Nothing comes back without a reason in the problem text.
std::optional<Assignment> parseAssignment(const std::string& argument, std::string& problem) {
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const auto column = catalogue::columnByName(name);
    // Without an equals sign the name is the whole argument, so a bare column name can be found
    // and still must be refused. Going on would also wrap npos + 1 to 0 below and take the whole
    // argument as the value.
    if (equals == std::string::npos || !column) {
        problem = "no column " + quotedName(name) + " (expected COLUMN=VALUE)";
        return std::nullopt;
    }
    if (!catalogue::isUserSettable(*column)) {
        problem = "the column " + quotedName(name) + " cannot be changed";
        return std::nullopt;
    }
    SongValue value = parseValue(*column, std::string_view(argument).substr(equals + 1), problem);
    // The problem text doubles as the error flag, so it must be empty on entry. parseValue
    // supplies only the end of the sentence, and the column name is put in front here.
    if (!problem.empty()) {
        problem = "the value of " + quotedName(name) + " " + problem;
        return std::nullopt;
    }
    return Assignment{*column, std::move(value)};
}

// storedChanges is called once, before the first setValue, so it is given the record as it was
// read. What gets set is its result, not the assignments themselves.
void applyAssignments(catalogue::SongRecord& record, const std::vector<Assignment>& assignments) {
    for (const auto& change : catalogue::storedChanges(record, assignments)) {
        record.setValue(change.column, change.value);
    }
}

// A relative name is resolved against the current directory. The file need not exist for this; a
// missing one is left for the read to report.
std::u16string absoluteFileName(const std::string& argument) {
    return catalogue::fromNativePath(std::filesystem::absolute(pathOf(argument)));
}

// The outcome of one file: its name on standard output once it is written, else
// why not on standard error. False when the file was not written as asked.
bool report(CommandContext& context, const catalogue::WriteBackResult& result,
            const catalogue::SongRecord& record) {
    using enum catalogue::WriteBackOutcome;
    // The first two outcomes return without printing a name, since nothing was written. The two
    // rename failures print their message and go on to the name below, because only the renaming
    // went wrong.
    switch (result.outcome) {
    case GuardFailed:
        fail(context.err,
             quotedText(result.oldPath) + ": Synchronization Error - The song could not be saved.");
        return false;
    case NotWritten:
        fail(context.err, printable(result.message));
        return false;
    case ExtensionInvalid:
        fail(context.err, "Invalid file extension. Could not rename " + quotedText(result.oldPath) +
                              " to " + quotedText(result.newPath));
        break;
    case RenameFailed:
        fail(context.err, printable(result.message));
        break;
    case Written:
    case Renamed:
        break;
    }
    context.out << text::utf16ToFileNameBytes(record.text(SongColumn::AbsoluteFileName)) << '\n';
    // A failed rename counts as failure although the name was printed, which makes the exit status
    // 1.
    return result.outcome == Written || result.outcome == Renamed;
}

// Reads, changes and writes one file with a catalogue of its own, so nothing carries over to the
// next file. The stamp is taken by value: one filled in here stays with this file.
bool setFile(CommandContext& context, const std::string& argument,
             const std::vector<Assignment>& assignments,
             std::optional<catalogue::FileStamp> expected) {
    catalogue::SongCatalogue data;
    const std::u16string fileName = absoluteFileName(argument);
    // Stamped before the read, so that any write from here to the replace refuses the set.
    if (!expected) {
        expected = catalogue::readFileStampWithContent(catalogue::toNativePath(fileName));
    }
    catalogue::SongRecord record;
    std::u16string previewText;
    // The file is read twice, for the record and for the lyrics lines. If either read fails, the
    // file is skipped before anything is written.
    try {
        record = data.readSongFile(fileName);
        previewText = catalogue::lyricsPreviewText(catalogue::lyricsBody(
            catalogue::readSongFileLines(catalogue::toNativePath(fileName), data.codePage())));
    } catch (const catalogue::SongFileError& error) {
        fail(context.err, printable(error.what()));
        return false;
    }
    applyAssignments(record, assignments);
    // What the song table would store.
    record.cutToWidths(catalogue::SongTableKind::Catalogue);
    const auto result = catalogue::writeBackSongFile(record, fileName, previewText, data.codePage(),
                                                     data.pathStyle(), expected);
    return report(context, result, record);
}

// The file names, "-" read from standard input (one per line), and the
// assignments.
struct SetArguments {
    std::vector<std::string> files;
    std::vector<std::string> assignments;
};

SetArguments splitArguments(CommandContext& context) {
    const auto& positional = context.arguments.positional;
    // With separatorAt 2, positionals 0 and 1 are files and the rest are assignments. No
    // separator, or one at 0, makes the first positional the only file.
    const std::size_t files = context.arguments.separatorAt.value_or(0) > 0
                                  ? *context.arguments.separatorAt
                                  : std::min<std::size_t>(1, positional.size());
    SetArguments split;
    for (std::size_t i = 0; i < files; ++i) {
        if (positional[i] != "-") {
            split.files.push_back(positional[i]);
            continue;
        }
        // The names read take the place of the "-" in the order of files. A line that itself reads
        // "-" is kept as a file name, and a second "-" finds the input used up and adds nothing.
        for (std::string line; std::getline(context.in, line);) {
            if (!line.empty()) {
                split.files.push_back(line);
            }
        }
    }
    split.assignments.assign(positional.begin() + static_cast<long>(files), positional.end());
    return split;
}

// All arguments are checked before the first file is touched, so a usage error in the last
// assignment leaves every file as it was.
int runSet(CommandContext& context) {
    const SetArguments arguments = splitArguments(context);
    std::optional<catalogue::FileStamp> expected;
    if (const auto stamp = context.arguments.value("--if-unchanged")) {
        expected = catalogue::parseFileStamp(*stamp);
        if (!expected) {
            return usageError(context,
                              "--if-unchanged needs the stamp as `melovia stamp` prints it");
        }
        // One stamp describes one file. The count is taken after "-" has been expanded, so a list
        // of one name from standard input is accepted.
        if (arguments.files.size() != 1) {
            return usageError(context, "--if-unchanged takes one file");
        }
    }
    if (arguments.assignments.empty()) {
        return usageError(context, "no COLUMN=VALUE given");
    }
    std::vector<Assignment> assignments;
    for (const std::string& text : arguments.assignments) {
        std::string problem;
        auto assignment = parseAssignment(text, problem);
        if (!assignment) {
            return usageError(context, problem);
        }
        assignments.push_back(std::move(*assignment));
    }
    bool allWritten = true;
    for (const std::string& file : arguments.files) {
        // setFile stands left of the && so that it runs for each file even after an earlier
        // failure; the other way round, the first failure would skip the rest.
        allWritten = setFile(context, file, assignments, expected) && allWritten;
    }
    return allWritten ? exitSuccess : exitFailure;
}

const CommandRegistration registration{
    "set",
    {"FILE.sng [FILE.sng... --] COLUMN=VALUE...",
     "changes header fields through the window's write-back",
     {{"--if-unchanged", "STAMP", "write only while the file is as `melovia stamp` saw it"}},
     2,
     anyNumber,
     runSet,
     "Each file is written as the window writes it; a changed FileName renames "
     "the file, a\n"
     "changed title, author or copyright text clears SongQACopyright. An empty "
     "VALUE clears\n"
     "the field. FILE \"-\" reads file names from standard input, one per "
     "line. One line per\n"
     "file: its name on standard output once written, else why not on standard "
     "error; the\n"
     "exit status is 1 when any file was not written."}};

} // namespace
} // namespace melovia::cli
