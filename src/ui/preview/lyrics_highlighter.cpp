#include "ui/preview/lyrics_highlighter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

#include "core/catalogue/lyrics_colouring.h"
#include "ui/qt_text.h"

namespace melovia::ui {

using catalogue::LyricsLineRole;

LyricsHighlighter::LyricsHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void LyricsHighlighter::setLanguageCount(int count) {
    if (count == m_languageCount)
        return;
    m_languageCount = count;
    rehighlight();
}

void LyricsHighlighter::highlightBlock(const QString& text) {
    // The role of this line, walked from the first line as the core counts languages. Lyrics
    // are a few hundred lines at most, so the walk per line costs nothing a user notices.
    const QTextBlock current = currentBlock();
    std::vector<std::u16string> lines;
    lines.reserve(static_cast<std::size_t>(current.blockNumber() + 1));
    for (QTextBlock block = document()->firstBlock(); block.isValid() && block != current;
         block = block.next())
        lines.push_back(toU16(block.text()));
    lines.push_back(toU16(text));
    const LyricsLineRole role = catalogue::lyricsLineRoles(lines, m_languageCount).back();

    const catalogue::LyricsLineStyle style = catalogue::lyricsLineStyle(role);
    QTextCharFormat format;
    format.setForeground(QColor(style.red, style.green, style.blue));
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    setFormat(0, static_cast<int>(text.size()), format);
    // A state that differs from the last pass makes the highlighter go on to the next line,
    // whose role may follow from this one.
    setCurrentBlockState(document()->revision());
}

} // namespace melovia::ui
