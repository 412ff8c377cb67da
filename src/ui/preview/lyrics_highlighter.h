#pragma once

#include <QSyntaxHighlighter>

namespace melovia::ui {

// Colours the lines of the lyrics by the core's roles: separators red and bold, the first
// language blue and bold, everything else black. A line's role depends on every line above
// it, so a change re-colours the lines below it too.
class LyricsHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit LyricsHighlighter(QTextDocument* document);

    // 1 to 4, or 0 when no count is selected.
    void setLanguageCount(int count);
    int languageCount() const { return m_languageCount; }

protected:
    void highlightBlock(const QString& text) override;

private:
    int m_languageCount = 0;
};

} // namespace melovia::ui
