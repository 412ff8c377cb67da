// melovia set FILE.sng COLUMN=VALUE...: changes header fields and stores the song through the
// header write-back, with the file's own lyrics as the preview text.

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "command_registry.h"
#include "core/catalogue/copyright_check.h"
#include "core/catalogue/file_stamp.h"
#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_file_write_back.h"
#include "core/text/unicode_conversion.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

using catalogue::SongColumn;
using catalogue::SongValue;

constexpr const char* usage = "set FILE.sng [--if-unchanged SIZE:MTIME] COLUMN=VALUE...";

struct Assignment {
    SongColumn column;
    SongValue value;
};

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

bool isQualityCheck(SongColumn column) {
    const int index = catalogue::columnIndex(column);
    return index >= catalogue::columnIndex(SongColumn::SongQAText) &&
           index <= catalogue::columnIndex(SongColumn::SongQAPublisher);
}

// Columns the write-back does not take from the record: derived ones and the schedule index.
bool isSettable(SongColumn column) {
    return !catalogue::columnInfo(column).readOnly && column != SongColumn::AbsoluteFileName &&
           column != SongColumn::AblaufplanIndex;
}

// The value as the column's kind; an empty value clears the field. Sets `problem` when the
// value does not fit.
SongValue parseValue(SongColumn column, std::string_view text, std::string& problem) {
    const auto kind = catalogue::columnInfo(column).kind;
    if (kind != catalogue::ColumnKind::Integer) {
        return text::utf8ToUtf16(text);
    }
    if (text.empty()) {
        return column == SongColumn::LangCount ? SongValue{} : SongValue{catalogue::qaNotChecked};
    }
    const auto number = parseInteger(text);
    if (!number || (isQualityCheck(column) && (*number < 0 || *number > 2))) {
        problem = isQualityCheck(column) ? "must be 0, 1 or 2" : "is not an integer";
        return {};
    }
    return *number;
}

std::optional<Assignment> parseAssignment(const std::string& argument, std::ostream& err) {
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const auto column = catalogue::columnByName(name);
    if (equals == std::string::npos || !column) {
        err << "melovia: no column \"" << printable(name) << "\" (expected COLUMN=VALUE)\n";
        return std::nullopt;
    }
    if (!isSettable(*column)) {
        err << "melovia: the column \"" << printable(name) << "\" cannot be changed\n";
        return std::nullopt;
    }
    std::string problem;
    SongValue value = parseValue(*column, std::string_view(argument).substr(equals + 1), problem);
    if (!problem.empty()) {
        err << "melovia: the value of \"" << printable(name) << "\" " << printable(problem) << '\n';
        return std::nullopt;
    }
    return Assignment{*column, std::move(value)};
}

// As in the window: a changed title, author or copyright text clears the copyright check,
// unless the same command sets that check itself.
void applyAssignments(catalogue::SongRecord& record, const std::vector<Assignment>& assignments) {
    bool copyrightTextChanged = false;
    bool copyrightCheckSet = false;
    for (const auto& assignment : assignments) {
        copyrightCheckSet |= assignment.column == SongColumn::SongQACopyright;
        copyrightTextChanged |= catalogue::clearsCopyrightCheck(assignment.column) &&
                                record.value(assignment.column) != assignment.value;
        record.setValue(assignment.column, assignment.value);
    }
    if (copyrightTextChanged && !copyrightCheckSet) {
        record.setQualityCheck(SongColumn::SongQACopyright, catalogue::qaNotChecked);
    }
}

std::u16string absoluteFileName(const std::string& argument) {
    return catalogue::fromNativePath(
        std::filesystem::absolute(catalogue::toNativePath(text::fileNameBytesToUtf16(argument))));
}

int report(CommandContext& context, const catalogue::WriteBackResult& result,
           const catalogue::SongRecord& record) {
    using enum catalogue::WriteBackOutcome;
    switch (result.outcome) {
    case GuardFailed:
        context.err << "melovia: Synchronization Error - The song could not be saved.\n";
        return exitFailure;
    case NotWritten:
        context.err << "melovia: " << printable(result.message) << '\n';
        return exitFailure;
    case ExtensionInvalid:
        context.err << "melovia: Invalid file extension. Could not rename \""
                    << printable(text::utf16ToFileNameBytes(result.oldPath)) << "\" to \""
                    << printable(text::utf16ToFileNameBytes(result.newPath)) << "\"\n";
        break;
    case RenameFailed:
        context.err << "melovia: " << printable(result.message) << '\n';
        break;
    case Written:
    case Renamed:
        break;
    }
    context.out << text::utf16ToUtf8(record.text(SongColumn::AbsoluteFileName)) << '\n';
    return result.outcome == Written || result.outcome == Renamed ? exitSuccess : exitFailure;
}

// Takes "--if-unchanged SIZE:MTIME" out of the arguments. False on a malformed stamp.
bool takeExpectedStamp(std::vector<std::string>& arguments,
                       std::optional<catalogue::FileStamp>& expected, std::ostream& err) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != "--if-unchanged") {
            continue;
        }
        expected =
            i + 1 < arguments.size() ? catalogue::parseFileStamp(arguments[i + 1]) : std::nullopt;
        if (!expected) {
            err << "melovia: --if-unchanged needs SIZE:MTIME as `melovia stamp` prints it\n";
            return false;
        }
        arguments.erase(arguments.begin() + static_cast<long>(i),
                        arguments.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}

int runSet(CommandContext& context) {
    auto arguments = context.arguments;
    std::optional<catalogue::FileStamp> expected;
    if (!takeExpectedStamp(arguments, expected, context.err)) {
        return exitUsage;
    }
    if (arguments.size() < 2 || arguments[0].starts_with("--")) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    std::vector<Assignment> assignments;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        auto assignment = parseAssignment(arguments[i], context.err);
        if (!assignment) {
            return exitUsage;
        }
        assignments.push_back(std::move(*assignment));
    }
    catalogue::SongCatalogue data;
    const std::u16string fileName = absoluteFileName(arguments[0]);
    // Stamped before the read, so that any write from here to the replace refuses the set.
    if (!expected) {
        expected = catalogue::readFileStampWithContent(catalogue::toNativePath(fileName));
    }
    catalogue::SongRecord record;
    std::u16string previewText;
    try {
        record = data.readSongFile(fileName);
        previewText = catalogue::lyricsPreviewText(catalogue::lyricsBody(
            catalogue::readSongFileLines(catalogue::toNativePath(fileName), data.codePage())));
    } catch (const catalogue::SongFileError& error) {
        context.err << "melovia: " << printable(error.what()) << '\n';
        return exitFailure;
    }
    applyAssignments(record, assignments);
    // What the song table would store.
    record.cutToWidths(catalogue::SongTableKind::Catalogue);
    const auto result = catalogue::writeBackSongFile(record, fileName, previewText, data.codePage(),
                                                     data.pathStyle(), expected);
    return report(context, result, record);
}

const CommandRegistration registration{"set", {usage, runSet}};

} // namespace
} // namespace melovia::cli
