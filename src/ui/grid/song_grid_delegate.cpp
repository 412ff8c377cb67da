/*
 * Draws and edits the song grid's cells according to the kind that the column table gives each
 * column. A quality-check cell that has a value gets its glyph painted over the style's
 * background, and editorEvent toggles it straight in the model without an editor widget. A memo
 * cell opens a QPlainTextEdit, which the later editor overrides recognise by its widget type, so
 * loading, saving and placing the text agree without looking up the column again. Other cells are
 * painted by QStyledItemDelegate.
 */
#include "ui/grid/song_grid_delegate.h"

#include "ui/grid/grid_columns.h"
#include "ui/grid/quality_check_glyph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace melovia::ui {

namespace {

// A column outside the grid, such as the -1 of an invalid index, counts as Text and never reaches
// the table lookup.
CellKind kindOf(const QModelIndex& index) {
    if (index.column() < 0 || index.column() >= gridColumnCount) {
        return CellKind::Text;
    }
    return gridColumns().at(static_cast<std::size_t>(index.column())).kind;
}

// The value has to be valid too: group rows and columns the source lacks give an invalid EditRole
// value and must be painted without a glyph.
bool isQualityCheck(const QModelIndex& index) {
    return kindOf(index) == CellKind::QualityCheck && index.data(Qt::EditRole).isValid();
}

constexpr int memoMinimumWidth = 260;
// Room for a 14-pixel check glyph with a pixel above and below.
constexpr int minimumRowHeight = 18;
constexpr int memoMinimumHeight = 110;

} // namespace

QSize SongGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), minimumRowHeight));
    return size;
}

// Only 1 leads to 0; 0 and 2 both lead to 1.
int SongGridDelegate::nextQualityCheckValue(int value) {
    return value == 1 ? 0 : 1;
}

void SongGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!isQualityCheck(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style still draws background, selection and focus, but without the text the number
    // cannot show beneath the glyph.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // A cell 40 wide and 18 high gives min(14, 16) = 14; one only 12 high shrinks the glyph to 10.
    const qreal side =
        std::min<qreal>(14.0, std::min(option.rect.width(), option.rect.height()) - 2);
    // QRect::center() names a pixel, whose middle lies half a pixel further on. For a height of 19
    // from 0 the center is 9 and the square runs from 2.5 to 16.5, around 9.5.
    const QRectF square(QPointF(option.rect.center()) - QPointF(side / 2.0 - 0.5, side / 2.0 - 0.5),
                        QSizeF(side, side));
    const auto symbol = gridColumns().at(static_cast<std::size_t>(index.column())).symbol;
    paintQualityCheckGlyph(*painter, square, symbol, index.data(Qt::EditRole).toInt());
}

bool SongGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The model grants ItemIsEditable in edit mode only, so outside it clicks and the space bar
    // leave the value alone.
    if (!isQualityCheck(index) || !(index.flags() & Qt::ItemIsEditable)) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        toggle =
            mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true; // no text editor for a check box
    }
    if (!toggle) {
        return false;
    }
    return model->setData(index, nextQualityCheckValue(index.data(Qt::EditRole).toInt()),
                          Qt::EditRole);
}

QWidget* SongGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    switch (kindOf(index)) {
    case CellKind::QualityCheck:
    case CellKind::CheckBox:
        return nullptr;
    case CellKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setObjectName(QStringLiteral("memoEditor"));
        // Tab leaves the memo instead of typing a tab character into the comment.
        memo->setTabChangesFocus(true);
        return memo;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void SongGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        // EditRole keeps the line breaks that the model's DisplayRole flattens for memo cells.
        memo->setPlainText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SongGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        model->setData(index, memo->toPlainText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// The memo drops down from its cell, larger than the cell, like a pop-up.
void SongGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (qobject_cast<QPlainTextEdit*>(editor)) {
        QRect rect = option.rect;
        rect.setWidth(std::max(rect.width(), memoMinimumWidth));
        // A row 18 high gives 90, so the minimum of 110 applies; a row 30 high gives 150.
        rect.setHeight(std::max(rect.height() * 5, memoMinimumHeight));
        editor->setGeometry(rect);
        editor->raise();
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace melovia::ui
