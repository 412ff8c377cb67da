#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace melovia::ui {

// The folded search keys of all rows in one buffer, so that a search scans memory once per
// word instead of visiting every row's own string. The rows found for the words searched
// last are kept: typing on narrows the search to rows found before, and deleting finds its
// answer already there.
class SearchIndex {
public:
    bool isBuilt(int rows) const {
        return m_built && m_offsets.size() == static_cast<std::size_t>(rows) + 1;
    }
    void clear();
    // Builds the keys of up to `budget` more rows of `rows`; true once all are in.
    bool buildMore(int rows, int budget, const std::function<QString(int row)>& foldedKey);
    // A row's key changed after the build.
    void update(int row, const QString& foldedKey);
    // Per row, 1 for a row found elsewhere by that word (its lyrics), else 0.
    using AlsoFound = std::function<std::vector<char>(const QString& foldedWord)>;
    // Per row: 1 when every word (already folded) is in its key or found elsewhere, else 0.
    std::vector<char> match(const QStringList& words, const AlsoFound& alsoFound = {}) const;

private:
    struct FoundRows {
        QString word;
        std::vector<char> rows; // per row, 1 when the row's key holds the word
        std::size_t count = 0;
    };

    std::size_t rowCount() const { return m_offsets.empty() ? 0 : m_offsets.size() - 1; }
    bool rowHolds(std::size_t row, const QString& word) const;
    // The rows whose keys hold the word, from the words kept where it can.
    const FoundRows& rowsHolding(const QString& word) const;
    FoundRows searchAll(const QString& word) const;
    FoundRows searchAmong(const QString& word, const FoundRows& candidates) const;

    bool m_built = false;
    QString m_buffer;
    std::vector<qsizetype> m_offsets;        // row r spans [m_offsets[r], m_offsets[r + 1] - 1)
    QHash<int, QString> m_changed;           // keys replaced since the build
    mutable std::vector<FoundRows> m_recent; // words searched lately, the latest last
};

} // namespace melovia::ui
