#pragma once

#include <string>
#include <unordered_map>

namespace melovia::ui {

class SongTableModel;

// The song table's rows by their files' UTF-8 paths, as the lyrics index names the songs:
// built on first use, forgotten by the owner whenever the table's rows change.
class SongRowsByPath {
public:
    explicit SongRowsByPath(const SongTableModel& songs) : m_songs(songs) {}

    // The row of the song file, or -1.
    int rowOf(const std::string& path);
    void forget() { m_rows.clear(); }

private:
    const SongTableModel& m_songs;
    std::unordered_map<std::string, int> m_rows;
};

} // namespace melovia::ui
