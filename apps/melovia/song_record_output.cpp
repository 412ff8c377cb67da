/*
 * Writes song records either as JSON or as tab-separated text, walking the columns by index so
 * that both forms share one order. isText() sends each column down one of two paths: text is taken
 * directly from the record, everything else goes through plainValue() as a variant. writeCell()
 * serves the table and the single-cell text alike, while writeSongJson() makes the same choice for
 * JSON.
 */
#include "song_record_output.h"

#include <sstream>
#include <variant>

#include "core/text/unicode_conversion.h"
#include "output_buffer.h"
#include "printable_text.h"

namespace melovia::cli {

using catalogue::SongColumn;

namespace {

bool isText(SongColumn column) {
    const auto kind = catalogue::columnInfo(column).kind;
    return kind == catalogue::ColumnKind::Text || kind == catalogue::ColumnKind::Memo;
}

// A column that is not text, without copying the record's text: null,
// true/false or a number.
catalogue::SongValue plainValue(const catalogue::SongRecord& record, SongColumn column) {
    // A Boolean column is answered with hasChords() whichever one is asked for, so a further
    // Boolean column would need its own case here.
    if (catalogue::columnInfo(column).kind == catalogue::ColumnKind::Boolean) {
        return record.hasChords();
    }
    return record.value(column);
}

// Null matches neither variant test and writes nothing; the caller adds the tabs, so an empty cell
// still keeps its place in the row.
void writeCell(OutputBuffer& out, const catalogue::SongRecord& record, SongColumn column) {
    if (isText(column)) {
        out.appendLineText(record.text(column));
        return;
    }
    const auto value = plainValue(record, column);
    if (const auto* flag = std::get_if<bool>(&value)) {
        out.append(*flag ? "true" : "false");
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out.appendNumber(*number);
    }
}

} // namespace

void writeSongJson(JsonWriter& json, const catalogue::SongRecord& record) {
    json.beginObject();
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        const SongColumn column = catalogue::columnAt(i);
        json.key(catalogue::columnInfo(column).name);
        if (isText(column)) {
            json.value(record.text(column));
            continue;
        }
        const auto value = plainValue(record, column);
        if (const auto* flag = std::get_if<bool>(&value)) {
            json.value(*flag);
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            json.value(static_cast<std::int64_t>(*number));
        } else {
            // A null column keeps its key, so the objects all have the same keys.
            json.null();
        }
    }
    json.endObject();
}

std::string songCellText(const catalogue::SongRecord& record, SongColumn column) {
    std::ostringstream text;
    {
        // The inner block ends the buffer's life before str() is called, since any text it still
        // held would be missing from the result.
        OutputBuffer out(text);
        writeCell(out, record, column);
    }
    return text.str();
}

void writeSongTable(std::ostream& stream,
                    const std::vector<const catalogue::SongRecord*>& records) {
    OutputBuffer out(stream);
    for (int i = 0; i < catalogue::songColumnCount; ++i) {
        if (i > 0) {
            out.append('\t');
        }
        out.append(catalogue::columnInfo(catalogue::columnAt(i)).name);
    }
    out.append('\n');
    for (const auto* record : records) {
        for (int i = 0; i < catalogue::songColumnCount; ++i) {
            if (i > 0) {
                out.append('\t');
            }
            writeCell(out, *record, catalogue::columnAt(i));
        }
        out.append('\n');
    }
}

void writeSongs(std::ostream& out, const std::vector<const catalogue::SongRecord*>& records,
                bool json) {
    if (!json) {
        writeSongTable(out, records);
        return;
    }
    JsonWriter writer(out);
    writer.beginArray();
    for (const auto* record : records) {
        writeSongJson(writer, *record);
    }
    writer.endArray();
}

void writeSkippedFiles(std::ostream& err, const std::vector<catalogue::SkippedSongFile>& skipped) {
    for (const auto& file : skipped) {
        // The name goes back to raw bytes first so that printable() can pick out those that are
        // not UTF-8: a stray 0xE4 is shown as \xe4.
        err << "melovia: skipped " << printable(text::utf16ToFileNameBytes(file.fileName)) << ": "
            << printable(file.message) << '\n';
    }
}

} // namespace melovia::cli
