#include "ui/grid/search_index.h"

#include <QStringMatcher>

#include <algorithm>

namespace melovia::ui {

namespace {

// Ends each row's key; typed words never hold it, so no match spans two rows.
constexpr char16_t rowEnd = u'\u0001';

} // namespace

void SearchIndex::clear() {
    m_built = false;
    m_buffer.clear();
    m_offsets.clear();
    m_changed.clear();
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
}

int SearchIndex::rowAt(qsizetype position) const {
    const auto it = std::upper_bound(m_offsets.begin(), m_offsets.end(), position);
    return static_cast<int>(it - m_offsets.begin()) - 1;
}

std::vector<char> SearchIndex::match(const QStringList& words, const AlsoFound& alsoFound) const {
    const std::size_t rows = m_offsets.empty() ? 0 : m_offsets.size() - 1;
    std::vector<int> hits(rows, 0);
    const QStringView buffer(m_buffer);
    for (const QString& word : words) {
        std::vector<int> before;
        if (alsoFound) {
            before = hits;
        }
        const QStringMatcher matcher(word, Qt::CaseSensitive);
        qsizetype from = 0;
        while (true) {
            // Qt picks the fastest search for the word's length (a vector scan for one letter).
            const qsizetype at = buffer.indexOf(word, from);
            if (at < 0) {
                break;
            }
            const int row = rowAt(at);
            ++hits[static_cast<std::size_t>(row)];
            from = m_offsets[static_cast<std::size_t>(row) + 1]; // once per row and word
        }
        for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
            if (matcher.indexIn(it.value()) >= 0) {
                ++hits[static_cast<std::size_t>(it.key())];
            }
        }
        if (alsoFound) {
            const std::vector<char> elsewhere = alsoFound(word);
            for (std::size_t row = 0; row < rows && row < elsewhere.size(); ++row) {
                if (elsewhere[row] != 0 && hits[row] == before[row]) {
                    ++hits[row];
                }
            }
        }
    }
    const auto wanted = static_cast<int>(words.size());
    std::vector<char> result(rows);
    std::transform(hits.begin(), hits.end(), result.begin(),
                   [wanted](int count) { return count == wanted ? char{1} : char{0}; });
    return result;
}

} // namespace melovia::ui
