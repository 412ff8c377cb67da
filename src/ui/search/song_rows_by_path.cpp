/*
 * Reads the whole table on the first lookup to fill the map, then answers from it; of two rows
 * with one path, emplace keeps the first.
 */
#include "ui/search/song_rows_by_path.h"

#include "ui/song_table_model.h"

namespace melovia::ui {

int SongRowsByPath::rowOf(const std::string& path) {
    const int rows = m_songs.rowCount();
    if (m_rows.empty() && rows > 0) {
        m_rows.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            m_rows.emplace(m_songs.absoluteFileName(row).toStdString(), row);
        }
    }
    const auto it = m_rows.find(path);
    return it == m_rows.end() ? -1 : it->second;
}

} // namespace melovia::ui
