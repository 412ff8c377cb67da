#include "ui/files/song_file_drag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

#include "ui/grid/song_grid_model.h"
#include "ui/grid/song_grid_view.h"
#include "ui/message_box.h"
#include "ui/song_overview.h"
#include "ui/song_table_model.h"

namespace melovia::ui {

namespace {

SongFileDrag::DragRunner dragRunner;

// Row numbers from the top level down: their order is the grid's row order, groups included.
QList<int> rowPath(QModelIndex index) {
    QList<int> path;
    for (; index.isValid(); index = index.parent())
        path.prepend(index.row());
    return path;
}

} // namespace

SongFileDrag::SongFileDrag(SongOverview& window)
    : QObject(&window.overviewWidget()), m_window(window) {
    QAbstractItemView* view = window.grid()->view();
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With drags on, a press on a selected row keeps the selection until the release, so that
    // several selected songs can be dragged; the drag itself is started here.
    view->setDragEnabled(true);
    view->viewport()->installEventFilter(this);
}

void SongFileDrag::setDragRunner(DragRunner runner) {
    dragRunner = std::move(runner);
}

QStringList SongFileDrag::selectedFiles() const {
    QAbstractItemView* view = m_window.grid()->view();
    QModelIndexList rows = view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return rowPath(a) < rowPath(b); });
    auto* grid = m_window.grid()->gridModel();
    auto* songs = qobject_cast<SongTableModel*>(m_window.grid()->sourceModel());
    QStringList files;
    for (const QModelIndex& index : rows) {
        const int sourceRow = grid->sourceRow(index);
        if (sourceRow >= 0 && songs != nullptr)
            files << songs->absoluteFileName(sourceRow);
    }
    return files;
}

bool SongFileDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed(static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::MouseMove:
        return moved(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton)
            m_pressedOnSong = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SongFileDrag::pressed(const QMouseEvent& event) {
    const QModelIndex index = m_window.grid()->view()->indexAt(event.position().toPoint());
    m_pressedOnSong = event.button() == Qt::LeftButton && index.isValid() &&
                      !m_window.grid()->gridModel()->isGroupRow(index);
    m_pressPosition = event.position().toPoint();
}

bool SongFileDrag::moved(const QMouseEvent& event) {
    if (!m_pressedOnSong || !event.buttons().testFlag(Qt::LeftButton))
        return false;
    // The press keeps the selection; moving within the drag distance changes nothing.
    if ((event.position().toPoint() - m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return true;
    m_pressedOnSong = false;
    startDrag();
    return true;
}

void SongFileDrag::startDrag() {
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file)) {
            MessageBox::showError(&m_window.overviewWidget(),
                                  tr("The song file \"%1\" does not exist").arg(file));
            return;
        }
        urls << QUrl::fromLocalFile(file);
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    if (dragRunner) {
        const std::unique_ptr<QMimeData> owned(data);
        dragRunner(*owned);
        return;
    }
    // The receiver copies or moves; a drop on the folder tree keeps the table in step itself.
    auto* drag = new QDrag(m_window.grid()->view());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

} // namespace melovia::ui
