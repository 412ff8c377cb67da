#include "ui/grid/search_index.h"

#include <QStringMatcher>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace melovia::ui {

namespace {

// Ends each row's key; typed words never hold it, so no match spans two rows.
constexpr char16_t rowEnd = u'\u0001';

// Words whose rows are kept: more than one typing and deleting back touches.
constexpr std::size_t recentWords = 48;

constexpr qsizetype notFound = -1;

// Where the word first occurs in the text at or after `from`. Looks at four positions at a
// time, for the word's first and last letter at once, and compares the whole word only where
// both are in place: several times faster than a general search on the short words people
// type, and a keystroke over 50,000 songs scans some ten million letters.
qsizetype findWord(QStringView text, QStringView word, qsizetype from) {
    const qsizetype length = word.size();
    if (length == 1) {
        return text.indexOf(word.front(), from); // a vector scan
    }
    const qsizetype lastStart = text.size() - length;
    constexpr std::uint64_t ones = 0x0001000100010001;
    constexpr std::uint64_t highBits = 0x8000800080008000;
    // Lanes that may be zero; never misses one that is.
    const auto zeroLanes = [](std::uint64_t v) { return (v - ones) & ~v & highBits; };
    const std::uint64_t first = ones * word.front().unicode();
    const std::uint64_t last = ones * word.back().unicode();
    const char16_t* data = text.utf16();
    qsizetype at = from;
    for (; at + 3 <= lastStart; at += 4) {
        std::uint64_t starts = 0;
        std::uint64_t ends = 0;
        std::memcpy(&starts, data + at, sizeof starts);
        std::memcpy(&ends, data + at + length - 1, sizeof ends);
        if ((zeroLanes(starts ^ first) & zeroLanes(ends ^ last)) != 0) {
            for (qsizetype candidate = at; candidate < at + 4; ++candidate) {
                if (text.sliced(candidate, length) == word) {
                    return candidate;
                }
            }
        }
    }
    for (; at <= lastStart; ++at) {
        if (text.sliced(at, length) == word) {
            return at;
        }
    }
    return notFound;
}

} // namespace

void SearchIndex::clear() {
    m_built = false;
    m_buffer.clear();
    m_offsets.clear();
    m_changed.clear();
    m_recent.clear();
}

bool SearchIndex::buildMore(int rows, int budget, const std::function<QString(int)>& foldedKey) {
    if (m_built) {
        return true;
    }
    m_offsets.reserve(static_cast<std::size_t>(rows) + 1);
    int row = static_cast<int>(m_offsets.size());
    for (const int end = std::min(rows, row + budget); row < end; ++row) {
        m_offsets.push_back(m_buffer.size());
        m_buffer += foldedKey(row);
        m_buffer += QChar(rowEnd);
    }
    if (row < rows) {
        return false;
    }
    m_offsets.push_back(m_buffer.size());
    m_buffer.squeeze();
    m_built = true;
    m_recent.clear();
    return true;
}

void SearchIndex::update(int row, const QString& foldedKey) {
    if (!m_built) {
        clear(); // a half-built index starts again from the current keys
        return;
    }
    if (row < 0 || static_cast<std::size_t>(row) + 1 >= m_offsets.size()) {
        return;
    }
    // The old key no longer matches anything; the new one is searched on its own.
    const auto first = m_offsets[static_cast<std::size_t>(row)];
    const auto last = m_offsets[static_cast<std::size_t>(row) + 1] - 1;
    std::fill(m_buffer.begin() + first, m_buffer.begin() + last, QChar(rowEnd));
    m_changed.insert(row, foldedKey);
    for (FoundRows& found : m_recent) {
        const bool holds = foldedKey.contains(found.word);
        char& entry = found.rows[static_cast<std::size_t>(row)];
        found.count = found.count - (entry != 0 ? 1 : 0) + (holds ? 1 : 0);
        entry = holds ? 1 : 0;
    }
}

bool SearchIndex::rowHolds(std::size_t row, const QString& word) const {
    if (!m_changed.isEmpty()) {
        const auto changed = m_changed.constFind(static_cast<int>(row));
        if (changed != m_changed.cend()) {
            return changed.value().contains(word);
        }
    }
    const qsizetype first = m_offsets[row];
    const qsizetype length = m_offsets[row + 1] - 1 - first;
    return findWord(QStringView(m_buffer).sliced(first, length), word, 0) != notFound;
}

SearchIndex::FoundRows SearchIndex::searchAll(const QString& word) const {
    FoundRows found{word, std::vector<char>(rowCount(), 0), 0};
    const QStringView buffer(m_buffer);
    qsizetype from = 0;
    int row = 0;
    while (true) {
        const qsizetype at = findWord(buffer, word, from);
        if (at == notFound) {
            break;
        }
        // Hits come in order, so the row is looked for from the last one on.
        const auto next = std::upper_bound(m_offsets.begin() + row + 1, m_offsets.end(), at);
        row = static_cast<int>(next - m_offsets.begin()) - 1;
        found.rows[static_cast<std::size_t>(row)] = 1;
        ++found.count;
        from = *next; // once per row
    }
    const QStringMatcher matcher(word, Qt::CaseSensitive);
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
        if (matcher.indexIn(it.value()) >= 0) {
            found.rows[static_cast<std::size_t>(it.key())] = 1;
            ++found.count;
        }
    }
    return found;
}

SearchIndex::FoundRows SearchIndex::searchAmong(const QString& word,
                                                const FoundRows& candidates) const {
    FoundRows found{word, std::vector<char>(rowCount(), 0), 0};
    for (std::size_t row = 0; row < found.rows.size(); ++row) {
        if (candidates.rows[row] != 0 && rowHolds(row, word)) {
            found.rows[row] = 1;
            ++found.count;
        }
    }
    return found;
}

const SearchIndex::FoundRows& SearchIndex::rowsHolding(const QString& word) const {
    const FoundRows* narrowest = nullptr;
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
        if (it->word == word) {
            std::rotate(it, it + 1, m_recent.end()); // now the latest
            return m_recent.back();
        }
        // A row that holds the word holds every part of it.
        if (word.contains(it->word) && (!narrowest || it->count < narrowest->count)) {
            narrowest = &*it;
        }
    }
    // Rows found by a part of the word are looked at one by one; where that is most rows, one
    // pass over the whole buffer is quicker.
    const bool fewCandidates = narrowest && narrowest->count <= rowCount() / 4;
    FoundRows found = fewCandidates ? searchAmong(word, *narrowest) : searchAll(word);
    if (m_recent.size() == recentWords) {
        m_recent.erase(m_recent.begin());
    }
    m_recent.push_back(std::move(found));
    return m_recent.back();
}

std::vector<char> SearchIndex::match(const QStringList& words, const AlsoFound& alsoFound) const {
    const std::size_t rows = rowCount();
    std::vector<char> result(rows, 1);
    for (const QString& word : words) {
        const std::vector<char>& own = rowsHolding(word).rows;
        const std::vector<char> elsewhere = alsoFound ? alsoFound(word) : std::vector<char>{};
        for (std::size_t row = 0; row < rows; ++row) {
            const bool foundElsewhere = row < elsewhere.size() && elsewhere[row] != 0;
            result[row] = result[row] != 0 && (own[row] != 0 || foundElsewhere) ? 1 : 0;
        }
    }
    return result;
}

} // namespace melovia::ui
