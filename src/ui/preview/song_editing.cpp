#include "ui/preview/song_editing.h"

#include <QAction>

#include <stdexcept>

#include "core/catalogue/disk_change_apply.h"
#include "core/catalogue/song_catalogue.h"
#include "core/catalogue/song_file_write_back.h"
#include "ui/core_message.h"
#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/preview/song_preview.h"
#include "ui/qt_text.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

// The user chose to take the outside change: the post is dropped and the file read again.
// Where no one reloads (the window is closing) its text tells the user what happened.
class ReloadChosen : public std::runtime_error {
public:
    explicit ReloadChosen(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The user chose neither: the post is refused without a message, and the edit stays.
class EditKept : public std::runtime_error {
public:
    EditKept() : std::runtime_error("The edit was kept") {}
};

} // namespace

using catalogue::SongColumn;
using catalogue::WriteBackOutcome;

SongEditing::SongEditing(SongOverview& window, SongPreview& preview, QAction& editButton)
    : QObject(&window.overviewWidget()), m_window(window), m_preview(preview),
      m_grid(*window.grid()), m_data(window.songCatalogue()) {
    editButton.setEnabled(true);
    editButton.setChecked(false);
    connect(&editButton, &QAction::toggled, this, &SongEditing::setEditMode);
    connect(&m_grid, &SongGridView::currentSourceRowChanged, this, &SongEditing::focusChanged);
    connect(&m_preview, &SongPreview::editStarting, this, &SongEditing::startEditFromPreview);
    connect(&m_preview, &SongPreview::languageCountChosen, this, &SongEditing::chooseLanguageCount);
    // The edited row stays under the user's cursor until it is stored; then it moves to its
    // place, and the focus stays on the row the user went to.
    m_grid.gridModel()->setHeldRows([this](int sourceRow) {
        const SongTableModel* model = shownModel();
        return model != nullptr && model->isEditing() && model->editingRow() == sourceRow;
    });
}

SongTableModel* SongEditing::shownModel() const {
    return qobject_cast<SongTableModel*>(m_grid.sourceModel());
}

void SongEditing::setEditMode(bool on) {
    // The switch neither posts nor drops a pending edit.
    m_editMode = on;
    m_grid.setEditMode(on);
    m_preview.setEditable(on);
}

void SongEditing::focusChanged() {
    if (m_posting)
        return;
    SongTableModel* model = shownModel();
    if (model != nullptr && model->isEditing() &&
        model->editingRow() != m_grid.currentSourceRow()) {
        // Storing or re-reading the edited row moves rows: the row moved to is known by its
        // file.
        const QString movedTo = model->absoluteFileName(m_grid.currentSourceRow());
        const QString edited = model->absoluteFileName(model->editingRow());
        if (postPendingEdit(*model) == PostOutcome::Refused) {
            // The row keeps its values and the focus; the preview still holds its lyrics.
            keepFocusOn(edited);
            return;
        }
        const int row = model->rowOf(movedTo);
        if (row >= 0 && row != m_grid.currentSourceRow()) {
            m_posting = true;
            m_grid.setCurrentSourceRow(row);
            m_posting = false;
        }
    }
    showFocusedSong();
}

void SongEditing::keepFocusOn(const QString& file) {
    const auto refocus = [this, file] {
        SongTableModel* model = shownModel();
        const int row = model != nullptr ? model->rowOf(file) : -1;
        if (row < 0)
            return;
        m_posting = true;
        m_grid.setCurrentSourceRow(row);
        m_posting = false;
    };
    refocus();
    // A click goes on to highlight the row it hit once the focus is back: take the
    // highlight back after it, so that what is highlighted is what the preview edits.
    QMetaObject::invokeMethod(this, refocus, Qt::QueuedConnection);
}

SongEditing::PostOutcome SongEditing::postPendingEdit(SongTableModel& model, QString* refusal) {
    m_posting = true;
    PostOutcome outcome = PostOutcome::Stored;
    try {
        model.post();
    } catch (const ReloadChosen&) {
        reloadFromDisk(model);
        outcome = PostOutcome::Reloaded;
    } catch (const EditKept&) {
        outcome = PostOutcome::Refused;
    } catch (const std::exception& error) {
        if (refusal != nullptr)
            *refusal = MessageBox::errorText(translatedCoreMessage(error.what()));
        else
            MessageBox::showError(&m_window.overviewWidget(), translatedCoreMessage(error.what()));
        outcome = PostOutcome::Refused;
    }
    m_posting = false;
    return outcome;
}

bool SongEditing::mayClose() {
    SongTableModel* model = shownModel();
    if (model == nullptr || !model->isEditing())
        return true;
    const QString edited = model->absoluteFileName(model->editingRow());
    QString refusal;
    if (postPendingEdit(*model, &refusal) != PostOutcome::Refused)
        return true;
    if (refusal.isEmpty())
        refusal = tr("The changes to \"%1\" were not saved.").arg(edited);
    // One box says why and asks; Escape stays.
    if (MessageBox::choose(&m_window.overviewWidget(),
                           refusal + QStringLiteral("\n\n") +
                               tr("Discard the changes and close the window, or stay in the "
                                  "window to try again?"),
                           tr("Discard Changes"), tr("Stay in the Window"))) {
        model->table().cancel();
        return true;
    }
    keepFocusOn(edited);
    return false;
}

void SongEditing::showFocusedSong() {
    m_textEditStarted = false;
    SongTableModel* model = shownModel();
    const int row = m_grid.currentSourceRow();
    if (model == nullptr || row < 0) {
        m_preview.clear();
        m_preview.setLanguageCount(0);
        return;
    }
    // Stamped before the read: a write in between then shows as a change, never as none.
    m_loadedStamp =
        catalogue::readFileStamp(catalogue::toNativePath(toU16(model->absoluteFileName(row))));
    m_preview.showSong(model->absoluteFileName(row));
    m_preview.setLanguageCount(model->record(row).langCount().value_or(0));
}

void SongEditing::showOutsideChange() {
    SongTableModel* model = shownModel();
    if (model == nullptr || model->isEditing() || m_textEditStarted)
        return;
    // The previewed row may be gone, and the focus on another row of the same number.
    if (model->absoluteFileName(m_grid.currentSourceRow()) != m_preview.fileName() ||
        (!m_preview.fileName().isEmpty() && catalogue::readFileStamp(catalogue::toNativePath(
                                                toU16(m_preview.fileName()))) != m_loadedStamp))
        showFocusedSong();
}

void SongEditing::startEditFromPreview() {
    if (m_textEditStarted)
        return;
    SongTableModel* model = shownModel();
    if (model != nullptr && model->markRowModified(m_grid.currentSourceRow()))
        m_textEditStarted = true;
}

void SongEditing::chooseLanguageCount(int count) {
    SongTableModel* model = shownModel();
    const int row = m_grid.currentSourceRow();
    if (model == nullptr || row < 0)
        return;
    model->setData(model->index(row, catalogue::columnIndex(SongColumn::LangCount)), count);
}

void SongEditing::installWriteBack() {
    // Only the catalogue's table writes song files; the schedule's table keeps its edits.
    // Rows appended by a reload or by following the disk come from their files: only an
    // edit of a stored row (original set) is written back.
    m_data.songs().setBeforePostHook(
        [this](const catalogue::SongRecord* original, catalogue::SongRecord& record) {
            if (original != nullptr)
                writeBack(record);
        });
}

bool SongEditing::changedByAnotherProgram() const {
    if (!m_loadedStamp || m_preview.fileName().isEmpty())
        return false;
    // A file that is gone is no one's newer text: the write-back says why it cannot store.
    const auto now = catalogue::readFileStamp(catalogue::toNativePath(toU16(m_preview.fileName())));
    return now && now != m_loadedStamp;
}

void SongEditing::reloadFromDisk(SongTableModel& model) {
    const QString file = m_preview.fileName();
    model.table().cancel();
    catalogue::DiskChangePlan plan;
    plan.readFiles = {toU16(file)};
    catalogue::applyDiskChanges(m_data, plan);
}

void SongEditing::writeBack(catalogue::SongRecord& record) {
    const bool overwrite = changedByAnotherProgram();
    if (overwrite) {
        switch (MessageBox::chooseOrNeither(
            &m_window.overviewWidget(),
            tr("The file was changed by another program in the meantime"), tr("Overwrite"),
            tr("Reload"), tr("Cancel"))) {
        case MessageBox::Choice::First:
            break;
        case MessageBox::Choice::Second:
            throw ReloadChosen(
                tr("The changes were not saved: the file keeps the other program's version"));
        case MessageBox::Choice::Neither:
            throw EditKept();
        }
    }
    emit songFileAboutToBeWritten(m_preview.fileName());
    // The write-back checks the stamp again right before it replaces the song.
    const catalogue::WriteBackResult result = catalogue::writeBackSongFile(
        record, toU16(m_preview.fileName()), toU16(m_preview.text()), m_data.codePage(),
        m_data.pathStyle(), overwrite ? std::nullopt : m_loadedStamp);
    if (result.outcome != WriteBackOutcome::NotWritten) {
        // After a rename the record names the new file; otherwise the file it always named.
        const QString written = fromU16(record.text(SongColumn::AbsoluteFileName));
        m_loadedStamp = catalogue::readFileStamp(catalogue::toNativePath(toU16(written)));
        emit songFileWritten(written);
    }
    switch (result.outcome) {
    case WriteBackOutcome::Written:
        break;
    case WriteBackOutcome::Renamed:
        // The pane holds the renamed file's lyrics still, so that the next post of this
        // row is not refused as out of step.
        m_preview.followRename(fromU16(result.oldPath), fromU16(result.newPath));
        break;
    case WriteBackOutcome::ExtensionInvalid:
        MessageBox::showError(&m_window.overviewWidget(),
                              tr("Invalid file extension. Could not rename \"%1\" to \"%2\"")
                                  .arg(fromU16(result.oldPath), fromU16(result.newPath)));
        break;
    case WriteBackOutcome::RenameFailed:
        // The lyrics and fields are stored; the row stays in editing with the typed name,
        // so that the user can choose another.
        throw std::runtime_error(result.message);
    case WriteBackOutcome::GuardFailed:
        MessageBox::showError(&m_window.overviewWidget(),
                              tr("Synchronization Error - The song could not be saved."));
        break;
    case WriteBackOutcome::NotWritten:
        // Refuses the post: the row stays in editing with what the user typed.
        throw std::runtime_error(result.message);
    }
}

} // namespace melovia::ui
