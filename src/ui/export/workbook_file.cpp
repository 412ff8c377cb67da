#include "ui/export/workbook_file.h"

#include <stdexcept>
#include <system_error>

#include "core/fileio/safe_file_replace.h"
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

void saveWorkbook(const output::ReportTable& table, const std::filesystem::path& path) {
    if (workbookFormatOf(path) == WorkbookFormat::Xls) {
        const std::string bytes = output::buildXlsWorkbook(table, u"Songs");
        if (auto error = fileio::replaceFileContents(path, bytes)) {
            throw std::runtime_error(*error);
        }
        return;
    }
    const std::filesystem::path temporary = fileio::temporaryFileName(path);
    try {
        writeXlsxWorkbook(table, temporary);
    } catch (const std::exception& error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Cannot create file \"" + path.string() + "\". " + error.what());
    }
    if (auto error = fileio::replaceOrMoveFile(path, temporary)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(*error);
    }
}

} // namespace melovia::ui
