#pragma once

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QDockWidget;
class QPlainTextEdit;

namespace melovia::text {
class AnsiCodePage;
}

namespace melovia::ui {

class LyricsHighlighter;

// The preview pane: the lyrics of one song file in the editor "SongMemo", coloured by the
// language count chosen in "DBLangCount" beside it. It remembers which file it holds, so that
// the write-back never stores its text into another file: the file name is empty whenever
// the editor does not hold a file's lyrics. "btnShowText" and the pane's close box show and
// hide it in step.
class SongPreview : public QObject {
    Q_OBJECT

public:
    // Fills the dock pane and takes over its toolbar button (found by name in the window).
    SongPreview(QDockWidget& pane, QAction& showTextButton, bool german,
                const text::AnsiCodePage& codePage);

    // Shows the lyrics of the song file; a file that cannot be read shows its error (once for
    // the same file in a row) and leaves the pane empty.
    void showSong(const QString& absoluteFileName);
    void clear();
    // The file whose lyrics the editor holds; empty when it holds none.
    QString fileName() const { return m_fileName; }
    // The editor's whole text, for the write-back.
    QString text() const;
    // The file the pane holds was renamed by the write-back: the pane holds it still.
    void followRename(const QString& oldName, const QString& newName);

    // 1 to 4, or anything else for none selected; re-colours the text.
    void setLanguageCount(int count);
    int languageCount() const;
    // Edit mode: the text and the language count can be changed.
    void setEditable(bool editable);

    QPlainTextEdit* editor() const { return m_editor; }
    QComboBox* languageCountBox() const { return m_languageCount; }

signals:
    // A key that may change the text was pressed in the editor (in or out of edit mode).
    void editStarting();
    // The user chose a language count (1 to 4) in edit mode.
    void languageCountChosen(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent(bool german);
    void setText(const QString& text);
    void setCaption(const QString& caption);

    QDockWidget& m_pane;
    const text::AnsiCodePage& m_codePage;
    QPlainTextEdit* m_editor = nullptr;
    QComboBox* m_languageCount = nullptr;
    LyricsHighlighter* m_highlighter = nullptr;
    QString m_fileName;
    QString m_lastFailedFile;
    bool m_settingText = false;
};

} // namespace melovia::ui
