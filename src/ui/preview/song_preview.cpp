/*
 * Fills a dock pane with a lyrics editor and a language count box, loads song files into them and
 * reports what the user does there. Text put in by the code goes through setText, which raises
 * m_settingText so that it does not pass for typing. The file name, the caption and the text
 * change together in showSong and clear, so a failed read leaves the pane holding no file. Edits
 * are only announced by signals; storing them is up to the listener.
 */
#include "ui/preview/song_preview.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_path.h"
#include "ui/core_message.h"
#include "ui/font_family.h"
#include "ui/message_box.h"
#include "ui/preview/lyrics_highlighter.h"
#include "ui/qt_text.h"

namespace melovia::ui {

namespace {

constexpr int sidePanelWidth = 150;
constexpr int languageBoxLeft = 8;
constexpr int languageBoxTop = 8;
constexpr int languageBoxWidth = 137;
constexpr int editorFontPixels = 12;
constexpr int highestLanguageCount = 4;

// Keys that only move, copy or close: they never start an edit of the record.
bool leavesTextAlone(const QKeyEvent& key) {
    // A key that is not listed counts as one that may change the text, so a further harmless key
    // has to be added here.
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    case Qt::Key_C:
        // The keypad flag is masked out; apart from that Ctrl must stand alone, so Ctrl+Shift+C
        // returns false.
        return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    default:
        return false;
    }
}

QFont editorFont(bool german) {
    QFont font;
    // The system's general font stands second, so it takes over where the first family is not
    // installed.
    font.setFamilies({fontFamily(german ? "Arial" : "Tahoma"),
                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPixelSize(editorFontPixels);
    return font;
}

} // namespace

SongPreview::SongPreview(QDockWidget& pane, QAction& showTextButton, bool german,
                         const text::AnsiCodePage& codePage)
    : QObject(&pane), m_pane(pane), m_codePage(codePage) {
    m_pane.setWidget(buildContent(german));
    m_pane.setAccessibleName(tr("Preview"));
    setCaption(tr("Preview"));

    // The pane starts hidden, and so the button starts released.
    showTextButton.setEnabled(true);
    // Button and pane get their first state before they are connected, so neither drives the other
    // yet. Later each sets the other, and the circle ends because setting a state that already
    // holds emits no further toggled signal.
    showTextButton.setChecked(false);
    m_pane.hide();
    connect(&showTextButton, &QAction::toggled, &m_pane, &QWidget::setVisible);
    // The pane's own close box releases the button; hiding the whole window does not.
    connect(&m_pane, &QDockWidget::visibilityChanged, &showTextButton,
            [this, &showTextButton] { showTextButton.setChecked(!m_pane.isHidden()); });
}

QWidget* SongPreview::buildContent(bool german) {
    auto* content = new QWidget(&m_pane);
    m_editor = new QPlainTextEdit(content);
    m_editor->setObjectName(QStringLiteral("SongMemo"));
    m_editor->setAccessibleName(tr("Lyrics"));
    m_editor->setReadOnly(true);
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setFont(editorFont(german));
    m_editor->viewport()->setCursor(Qt::IBeamCursor);
    m_editor->setFocusPolicy(Qt::StrongFocus);
    m_editor->installEventFilter(this);
    m_highlighter = new LyricsHighlighter(m_editor->document());
    // Text that arrives without a key (pasted or dropped with the mouse) counts as typed.
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        // The document signals only when its modified flag flips: the first change after a load
        // arrives here, later ones do not until the flag has dropped again.
        if (changed && !m_settingText)
            emit editStarting();
    });

    auto* side = new QWidget(content);
    side->setObjectName(QStringLiteral("pnlLangCount"));
    side->setFixedWidth(sidePanelWidth);
    m_languageCount = new QComboBox(side);
    m_languageCount->setObjectName(QStringLiteral("DBLangCount"));
    m_languageCount->setAccessibleName(tr("Number of languages"));
    // The side panel has no layout, so the box is placed by hand: 8 + 137 = 145 pixels fit into
    // the panel's 150.
    m_languageCount->setGeometry(languageBoxLeft, languageBoxTop, languageBoxWidth,
                                 m_languageCount->sizeHint().height());
    m_languageCount->addItem(tr("1 Language"), 1);
    m_languageCount->addItem(tr("2 Languages"), 2);
    m_languageCount->addItem(tr("3 Languages"), 3);
    m_languageCount->addItem(tr("4 Languages"), 4);
    // A combo box selects its first item by itself when it is filled; -1 takes that back, so that
    // no count shows before one is set.
    m_languageCount->setCurrentIndex(-1);
    m_languageCount->setEnabled(false);
    // The signal comes from the user's choice alone, so setLanguageCount does not echo back as a
    // choice. Index 2 means 3 languages.
    connect(m_languageCount, &QComboBox::activated, this, [this](int index) {
        m_highlighter->setLanguageCount(index + 1);
        emit languageCountChosen(index + 1);
    });

    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor, 1);
    layout->addWidget(side);
    return content;
}

void SongPreview::showSong(const QString& absoluteFileName) {
    std::vector<std::u16string> body;
    try {
        body = catalogue::lyricsBody(catalogue::readSongFileLines(
            catalogue::toNativePath(toU16(absoluteFileName)), m_codePage));
    } catch (const catalogue::SongFileError& error) {
        // The pane holds no file now, so a post cannot store this empty text anywhere.
        clear();
        // The name is noted before the box opens and forgotten after a good read: failures of A, A
        // give one message, failures of A, B, A give three.
        if (m_lastFailedFile != absoluteFileName) {
            m_lastFailedFile = absoluteFileName;
            MessageBox::showError(m_pane.window(), translatedCoreMessage(error.what()));
        }
        return;
    }
    m_lastFailedFile.clear();
    m_fileName = absoluteFileName;
    setCaption(absoluteFileName);
    setText(fromU16(catalogue::lyricsPreviewText(body)));
}

void SongPreview::clear() {
    m_fileName.clear();
    setCaption(tr("Preview"));
    setText({});
}

void SongPreview::setText(const QString& text) {
    // Replacing the text can make the document signal a change, which the flag hides from the
    // handler in buildContent. Lowering the modified flag lets the user's next change signal
    // again.
    m_settingText = true;
    m_editor->setPlainText(text);
    m_editor->document()->setModified(false);
    m_settingText = false;
}

QString SongPreview::text() const {
    return m_editor->toPlainText();
}

void SongPreview::followRename(const QString& oldName, const QString& newName) {
    // A pane that has moved on to another file, or holds none, keeps its name. Otherwise only name
    // and caption change, and the text stays as typed.
    if (m_fileName != oldName)
        return;
    m_fileName = newName;
    setCaption(newName);
}

void SongPreview::setCaption(const QString& caption) {
    m_pane.setWindowTitle(caption);
}

void SongPreview::setLanguageCount(int count) {
    // A count of 3 selects index 2; 0 or 7 give index -1 and tell the highlighter 0.
    const bool known = count >= 1 && count <= highestLanguageCount;
    m_languageCount->setCurrentIndex(known ? count - 1 : -1);
    m_highlighter->setLanguageCount(known ? count : 0);
}

int SongPreview::languageCount() const {
    return m_languageCount->currentIndex() + 1;
}

void SongPreview::setEditable(bool editable) {
    m_editor->setReadOnly(!editable);
    m_languageCount->setEnabled(editable);
}

bool SongPreview::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the editor handles the key, so listeners can put the record into
    // editing before the text changes. SongEditing ignores the repeats from further keys. The base
    // class returns false, so the key still reaches the editor.
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        !leavesTextAlone(*static_cast<QKeyEvent*>(event)))
        emit editStarting();
    return QObject::eventFilter(watched, event);
}

} // namespace melovia::ui
