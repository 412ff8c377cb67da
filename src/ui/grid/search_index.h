#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace melovia::ui {

// The folded search keys of all rows in one buffer, so that a search scans memory once per
// word instead of visiting every row's own string.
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
    int rowAt(qsizetype position) const;

    bool m_built = false;
    QString m_buffer;
    std::vector<qsizetype> m_offsets; // row r spans [m_offsets[r], m_offsets[r + 1] - 1)
    QHash<int, QString> m_changed;    // keys replaced since the build
};

} // namespace melovia::ui
