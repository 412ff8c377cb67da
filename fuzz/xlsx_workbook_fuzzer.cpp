// The .xlsx writer on any cell text: the library accepts every cell (no character XML cannot
// carry reaches it), and the file is written.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/output/cell_text.h"
#include "ui/export/xlsx_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace melovia::output;
    ReportTable table;
    table.headers = {u"Title"};
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    table.rows.push_back({text});
    table.rows.push_back({std::u16string(maxCellText + 2, u'x')});
    (void)cutLongCells(table);
    static const auto file = std::filesystem::temp_directory_path() /
                             ("melovia-fuzz-" + std::to_string(::getpid()) + ".xlsx");
    try {
        melovia::ui::writeXlsxWorkbook(table, file);
    } catch (const std::exception&) {
        std::abort(); // a cell the library refused
    }
    return 0;
}
