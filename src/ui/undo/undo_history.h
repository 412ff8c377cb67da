#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "core/edit/file_change.h"

class QAction;

namespace melovia::ui {

class SongOverview;

// What one write of the window changed on disk, taken back as one step.
struct UndoStep {
    std::vector<edit::FileChange> changes; // written, renamed or moved files
    QStringList recycled;                  // moved to the recycle bin: undo restores them
    QStringList restored;                  // restored from it: undo recycles them again

    bool isEmpty() const { return changes.empty() && recycled.isEmpty() && restored.isEmpty(); }
};

// Undo ("Rückgängig", Ctrl+Z) and redo (Ctrl+Y) of every write the window makes, while it is
// open. A step touches a file only where it is still as our write left it; a file changed by
// another program since is left alone and named. The history lives in memory only: the files
// are the truth.
class UndoHistory : public QObject {
    Q_OBJECT

public:
    explicit UndoHistory(SongOverview& window);

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }

    // A new step; the steps undone before it can no longer be redone.
    void record(UndoStep step);
    // Steps recorded between these two calls become one.
    void beginGroup();
    void endGroup();

    // The single edit's write-back: the file as it is just before, and after (its new name).
    void noteWriteStarting(const QString& absoluteFileName);
    void noteWriteDone(const QString& absoluteFileName);
    void noteRecycled(const QString& absoluteFileName);
    // Files a drop moved or copied, as source and target one after the other; only moves are
    // taken back.
    void noteTransfer(const QStringList& sourcesAndTargets);

    void undo();
    void redo();

signals:
    // A file undo or redo wrote, so that following the disk does not read it as news.
    void songFileWritten(const QString& absoluteFileName);
    // Undo or redo put files back: the preview shows the focused song's text anew.
    void songFilesRestored();

private:
    UndoStep revert(const UndoStep& step, QStringList& leftAlone);
    void takeBack(std::vector<UndoStep>& from, std::vector<UndoStep>& to);
    void updateActions();

    SongOverview& m_window;
    QAction* m_undoAction;
    QAction* m_redoAction;
    std::vector<UndoStep> m_undo;
    std::vector<UndoStep> m_redo;
    int m_groupDepth = 0;
    UndoStep m_group;
    QString m_writing;
    std::optional<std::string> m_bytesBeforeWrite;
};

} // namespace melovia::ui
