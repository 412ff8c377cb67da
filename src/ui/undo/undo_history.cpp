/*
 * Keeps two stacks of steps and moves a step between them by reverting it on disk. The note
 * methods turn a finished write, a recycled file or a move into an UndoStep and hand it to
 * record(), which pushes it or, inside a group, merges it. undo() and redo() share takeBack(): it
 * stores the pending edit, reverts the last step of one stack, refreshes the touched rows and
 * pushes the reverse onto the other. noteWriteStarting() has to run before noteWriteDone(), as it
 * reads the earlier bytes that the change is built from.
 */
#include "ui/undo/undo_history.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

#include <iterator>
#include <utility>

#include "core/catalogue/lyrics_body.h"
#include "core/catalogue/song_file_error.h"
#include "core/catalogue/song_path.h"
#include "platform/recycle_bin.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"
#include "ui/undo/written_songs.h"

namespace melovia::ui {

namespace {

std::filesystem::path nativePath(const QString& file) {
    return catalogue::toNativePath(toU16(file));
}

QString fromPath(const std::filesystem::path& path) {
    return fromU16(catalogue::fromNativePath(path));
}

// Every file a step touches, under its names before and after.
QStringList touchedFiles(const UndoStep& step) {
    QStringList files = step.recycled + step.restored;
    for (const edit::FileChange& change : step.changes)
        files << fromPath(change.before) << fromPath(change.after);
    // A file written under an unchanged name comes in twice, as before and as after.
    files.removeDuplicates();
    return files;
}

} // namespace

UndoHistory::UndoHistory(SongOverview& window)
    : QObject(&window.overviewWidget()), m_window(window),
      m_undoAction(new QAction(tr("Undo"), this)), m_redoAction(new QAction(tr("Redo"), this)) {
    m_undoAction->setObjectName(QStringLiteral("actUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction->setObjectName(QStringLiteral("actRedo"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Text fields keep their own Ctrl+Z: they take the key before a window shortcut does.
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works once its action belongs to a widget, so the actions are added to the
        // overview even if no menu or button shows them.
        window.overviewWidget().addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, &UndoHistory::undo);
    connect(m_redoAction, &QAction::triggered, this, &UndoHistory::redo);
    updateActions();
}

void UndoHistory::record(UndoStep step) {
    // An empty step would wipe the redo stack and offer an undo that does nothing.
    if (step.isEmpty())
        return;
    if (m_groupDepth > 0) {
        // Appending keeps the order of writing, which revert() walks backwards. The redo stack
        // stays untouched until the group closes.
        std::move(step.changes.begin(), step.changes.end(), std::back_inserter(m_group.changes));
        m_group.recycled << step.recycled;
        m_group.restored << step.restored;
        return;
    }
    m_undo.push_back(std::move(step));
    m_redo.clear();
    updateActions();
}

void UndoHistory::beginGroup() {
    ++m_groupDepth;
}

void UndoHistory::endGroup() {
    // Groups nest: just the outermost end, at depth 0, records. The depth is lowered first, or
    // record() would merge the group into m_group again.
    if (--m_groupDepth == 0)
        record(std::exchange(m_group, {}));
}

void UndoHistory::noteWriteStarting(const QString& absoluteFileName) {
    m_writing = absoluteFileName;
    try {
        m_bytesBeforeWrite = catalogue::readSongFileBytes(nativePath(absoluteFileName));
    } catch (const catalogue::SongFileError&) {
        // The write-back will not store it either.
        m_bytesBeforeWrite.reset();
    }
}

void UndoHistory::noteWriteDone(const QString& absoluteFileName) {
    // No bytes means that the file could not be read before the write, or that no write was
    // announced, so there is nothing to go back to.
    if (!m_bytesBeforeWrite || m_writing.isEmpty())
        return;
    // Hashed now, because the bytes are moved away in the next statement.
    const std::uint64_t earlierHash = edit::contentHash(*m_bytesBeforeWrite);
    auto change = edit::recordFileChange(nativePath(m_writing), std::move(*m_bytesBeforeWrite),
                                         nativePath(absoluteFileName));
    m_writing.clear();
    m_bytesBeforeWrite.reset();
    // A post that left the file as it was (nothing to store) is no step.
    if (change && (change->before != change->after || change->afterHash != earlierHash))
        record({{std::move(*change)}, {}, {}});
}

void UndoHistory::noteRecycled(const QString& absoluteFileName) {
    record({{}, {absoluteFileName}, {}});
}

void UndoHistory::noteTransfer(const QStringList& sourcesAndTargets) {
    UndoStep step;
    // With five entries the pairs are 0-1 and 2-3; a last name without a partner is skipped.
    for (qsizetype i = 0; i + 1 < sourcesAndTargets.size(); i += 2) {
        const QString& source = sourcesAndTargets[i];
        const QString& target = sourcesAndTargets[i + 1];
        // A copy leaves its source: only a move is taken back.
        if (QFileInfo::exists(source) || !QFileInfo::exists(target))
            continue;
        if (auto change =
                edit::recordFileChange(nativePath(source), std::nullopt, nativePath(target)))
            step.changes.push_back(std::move(*change));
    }
    record(std::move(step));
}

UndoStep UndoHistory::revert(const UndoStep& step, QStringList& leftAlone) {
    UndoStep reverse;
    // Taken back in the opposite order, so that a file written twice ends as it began.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        edit::RevertResult result = edit::revertFileChange(*change);
        if (result.outcome == edit::RevertOutcome::Reverted && result.reverse) {
            emit songFileWritten(fromPath(result.reverse->after));
            // The reverses are collected in the order of reverting, so the next pass, walking
            // backwards again, replays the original one: changes 1, 2, 3 are undone as 3, 2, 1 and
            // redone as 1, 2, 3.
            reverse.changes.push_back(std::move(*result.reverse));
        } else if (result.outcome == edit::RevertOutcome::ChangedSince) {
            leftAlone << tr("%1: changed by another program since")
                             .arg(QDir::toNativeSeparators(fromPath(change->after)));
        } else {
            leftAlone << QString::fromUtf8(result.message);
        }
    }
    // The two bin lists swap roles: a file restored here is listed as restored in the reverse
    // step, whose own revert recycles it again.
    for (const QString& file : step.recycled) {
        if (const auto failure = platform::restoreRecycledFile(toU16(file)))
            leftAlone << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file),
                                                      QString::fromUtf8(*failure));
        else {
            emit songFileWritten(file);
            reverse.restored << file;
        }
    }
    for (const QString& file : step.restored) {
        if (platform::recycleFile(0, toU16(file), true, true))
            reverse.recycled << file;
        else
            leftAlone << tr("%1: could not be moved to the recycle bin")
                             .arg(QDir::toNativeSeparators(file));
    }
    return reverse;
}

void UndoHistory::takeBack(std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
    if (from.empty() || !storePendingEdit(m_window))
        return;
    // Storing the pending edit adds a step of its own: undo takes that back first, and
    // there is nothing left to redo after it.
    if (from.empty())
        return;
    UndoStep step = std::move(from.back());
    from.pop_back();
    QStringList leftAlone;
    UndoStep reverse = revert(step, leftAlone);
    QStringList problems = refreshWrittenSongs(m_window, touchedFiles(step));
    // Pushed directly, since record() would clear the redo stack. What was left alone is missing
    // from the reverse and so drops out of the history; a step of which nothing was taken back
    // vanishes altogether.
    if (!reverse.isEmpty())
        to.push_back(std::move(reverse));
    updateActions();
    emit songFilesRestored();
    if (!leftAlone.isEmpty())
        problems.prepend(tr("These songs were left as they are:") + u'\n' + leftAlone.join(u'\n'));
    if (!problems.isEmpty())
        MessageBox::showError(&m_window.overviewWidget(), problems.join(QStringLiteral("\n\n")));
}

void UndoHistory::undo() {
    takeBack(m_undo, m_redo);
}

void UndoHistory::redo() {
    takeBack(m_redo, m_undo);
}

void UndoHistory::updateActions() {
    m_undoAction->setEnabled(!m_undo.empty());
    m_redoAction->setEnabled(!m_redo.empty());
}

} // namespace melovia::ui
