#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

#include "core/catalogue/file_stamp.h"

class QAction;

namespace melovia::catalogue {
class SongCatalogue;
class SongRecord;
} // namespace melovia::catalogue

namespace melovia::ui {

class SongGridView;
class SongOverview;
class SongPreview;
class SongTableModel;

// Edit mode ("btnEdit") and the way of an edit into the song file. The grid's focus decides
// what the preview shows; leaving a row that is in editing posts it first, and a post of the
// song table runs the header write-back with the preview's lyrics. A refused post keeps the
// row in editing with the user's values and the focus on it. The schedule's table has no
// write-back: its edits stay in that table.
class SongEditing : public QObject {
    Q_OBJECT

public:
    // editButton is the window's edit mode switch.
    SongEditing(SongOverview& window, SongPreview& preview, QAction& editButton);

    bool editMode() const { return m_editMode; }
    // Another program may have changed the focused song, or removed the previewed one: the
    // preview shows the focused song's text, unless the user is editing it (that edit then
    // asks when it is posted).
    void showOutsideChange();
    // Before the window closes: stores a pending edit, or, when it cannot be stored, asks
    // whether to drop it. False when the user stays (the edit and the focus are kept).
    bool mayClose();
    // After each load: the new song table writes its posts back into the song files.
    void installWriteBack();

signals:
    // A write-back of ours is about to store this file (undo keeps what it holds now).
    void songFileAboutToBeWritten(const QString& absoluteFileName);
    // A write-back of ours stored this file (after a rename: its new name).
    void songFileWritten(const QString& absoluteFileName);

private:
    SongTableModel* shownModel() const;
    void setEditMode(bool on);
    void focusChanged();
    enum class PostOutcome { Stored, Refused, Reloaded };
    // A refusal is shown in a box, or handed back in `refusal` when that is given.
    PostOutcome postPendingEdit(SongTableModel& model, QString* refusal = nullptr);
    void keepFocusOn(const QString& file);
    void showFocusedSong();
    void startEditFromPreview();
    void chooseLanguageCount(int count);
    void writeBack(catalogue::SongRecord& record);
    bool changedByAnotherProgram() const;
    void reloadFromDisk(SongTableModel& model);

    SongOverview& m_window;
    SongPreview& m_preview;
    SongGridView& m_grid;
    catalogue::SongCatalogue& m_data;
    bool m_editMode = false;
    // True once a key in the preview has put the focused row into editing; a focus change
    // re-arms it.
    bool m_textEditStarted = false;
    // Focus changes that the post itself causes (the stored row moves) are not the user's.
    bool m_posting = false;
    // The previewed file as it was when its preview was loaded: a post never overwrites
    // what another program wrote since without asking.
    std::optional<catalogue::FileStamp> m_loadedStamp;
};

} // namespace melovia::ui
