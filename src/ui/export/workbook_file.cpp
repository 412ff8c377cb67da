#include "ui/export/workbook_file.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <QTemporaryDir>

#include "core/fileio/safe_file_replace.h"
#include "core/fileio/whole_file_reading.h"
#include "core/output/cell_text.h"
#include "core/output/xls_workbook.h"
#include "ui/export/xlsx_workbook.h"

namespace melovia::ui {

namespace {

bool isXlsxExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension == ".xlsx";
}

// The library writes only to a file: one in a folder of our own, then read back.
std::string xlsxBytes(const output::ReportTable& table, const std::filesystem::path& target) {
    const QTemporaryDir folder;
    const auto file = std::filesystem::path(folder.path().toStdU16String()) / "book.xlsx";
    try {
        if (!folder.isValid()) {
            throw std::runtime_error(folder.errorString().toStdString());
        }
        writeXlsxWorkbook(table, file);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot create file \"" + target.string() + "\". " + error.what());
    }
    auto whole = fileio::readWholeRegularFile(file, fileio::streamFileSizeLimit);
    if (whole.failure) {
        throw std::runtime_error("Cannot create file \"" + target.string() + "\". " +
                                 *whole.failure);
    }
    return std::move(whole.bytes);
}

} // namespace

WorkbookFormat workbookFormatOf(const std::filesystem::path& path) {
    return isXlsxExtension(path) ? WorkbookFormat::Xlsx : WorkbookFormat::Xls;
}

std::filesystem::path workbookFileName(const std::filesystem::path& chosen) {
    if (isXlsxExtension(chosen)) {
        return chosen;
    }
    std::filesystem::path name = chosen;
    return name.replace_extension(".xls");
}

std::string saveWorkbook(output::ReportTable table, const std::filesystem::path& path) {
    std::string notice = output::cutLongCells(table);
    const std::string bytes = workbookFormatOf(path) == WorkbookFormat::Xls
                                  ? output::buildXlsWorkbook(table, u"Songs")
                                  : xlsxBytes(table, path);
    // The same safe replace as a song's: a private temporary file beside the target, every
    // write checked and flushed, then one rename; on failure the old file stays.
    if (auto error = fileio::replaceFileContents(path, bytes)) {
        throw std::runtime_error(*error);
    }
    return notice;
}

} // namespace melovia::ui
