/*
 * Builds a warning box around a sorted two-column list and chooses its size before it is shown.
 * The constructor creates the widgets, lets fillList sort and insert the entries, and calls
 * fitToScreen last, because the measuring needs the filled list and the finished layout.
 * showEntries owns the box on its stack and either runs it modally or hands it to an inspector
 * stored beforehand in a slot shared by the whole process.
 */
#include "ui/load/skipped_files_dialog.h"

#include <QApplication>
#include <QCollator>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/grid/column_ranks.h"

namespace melovia::ui {

namespace {

// The slot for the inspector, empty until setNextInspector fills it. It holds one at a time, so a
// second call before the next box replaces the first.
std::function<void(SkippedFilesDialog&)>& nextInspector() {
    static std::function<void(SkippedFilesDialog&)> inspector;
    return inspector;
}

// Shares of the screen the box may take at most; beyond them the list scrolls.
constexpr double widestShare = 0.8;
constexpr double tallestShare = 0.7;
constexpr int narrowest = 480;
constexpr int fewestRowsShown = 4;

} // namespace

SkippedFilesDialog::SkippedFilesDialog(QList<Entry> entries, QWidget* parent)
    : QDialog(parent), m_summary(new QLabel(this)), m_list(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("skippedFilesDialog"));
    setWindowTitle(tr("Skipped song files"));
    setSizeGripEnabled(true);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_summary->setWordWrap(true);
    // The count has to be read before fillList, further down, takes the entries over by move.
    m_summary->setText(
        entries.size() == 1
            ? tr("One song file could not be read and is not shown:")
            : tr("%1 song files could not be read and are not shown:").arg(entries.size()));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_summary, 1);

    m_list->setObjectName(QStringLiteral("skippedFilesList"));
    m_list->setHeaderLabels({tr("File"), tr("Reason")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    // Cutting in the middle keeps both the start of a long path and the file name at its end
    // visible.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fillList(std::move(entries));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    fitToScreen();
}

void SkippedFilesDialog::fillList(QList<Entry> entries) {
    // The grid's order of texts, with numbers by their value ("Lied 9" before "Lied 10").
    QCollator order = gridCollator();
    order.setNumericMode(true);
    // Stable, so entries whose paths compare equal keep the order in which they were passed in.
    std::stable_sort(entries.begin(), entries.end(), [&order](const Entry& a, const Entry& b) {
        return order.compare(a.path, b.path) < 0;
    });
    QList<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    for (const Entry& entry : entries) {
        // Created without a parent; addTopLevelItems below gives the tree ownership of them all in
        // one step.
        auto* item = new QTreeWidgetItem({entry.path, entry.reason});
        // The cells may be cut short, so the tooltips carry the full texts.
        item->setToolTip(0, entry.path);
        item->setToolTip(1, entry.reason);
        items << item;
    }
    m_list->addTopLevelItems(items);
    m_list->header()->setStretchLastSection(true);
    m_list->resizeColumnToContents(0);
}

// Works out the size the contents want, then limits it by the parent's screen, or the primary
// screen without a parent. If there is no screen at all, an area of 800 by 600 is assumed: the box
// then gets at most 640 in width and the path column at most 320.
void SkippedFilesDialog::fitToScreen() {
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int widest = static_cast<int>(area.width() * widestShare);
    const int tallest = static_cast<int>(area.height() * tallestShare);

    // The path column never takes more than half the box, so the reason stays readable.
    m_list->setColumnWidth(0, std::min(m_list->columnWidth(0), widest / 2));
    int reasonWidth = 0;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        reasonWidth =
            std::max(reasonWidth,
                     m_list->fontMetrics().horizontalAdvance(m_list->topLevelItem(row)->text(1)));
    // Rows have uniform heights, so the first one stands for all. An empty list has no row to
    // measure and falls back to the font height.
    const int rowHeight = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0)
                                                        : m_list->fontMetrics().height() + 4;
    const int rows = std::max(fewestRowsShown, m_list->topLevelItemCount());
    // What the box needs around the list: margins, summary and button. It is added back to the
    // list's own measurements below.
    const QSize chrome = sizeHint() - m_list->sizeHint();
    const int listWidth = m_list->columnWidth(0) + reasonWidth + 40;
    const int listHeight = m_list->header()->sizeHint().height() + rows * rowHeight + 4;
    // The upper bound is raised to the lower one because std::clamp requires them in order: on a
    // screen 500 wide, widest is 400, less than the minimum of 480, and the width becomes 480.
    const QSize wanted(
        std::clamp(listWidth + chrome.width(), narrowest, std::max(narrowest, widest)),
        std::min(listHeight + chrome.height(), tallest));
    setMaximumSize(area.size());
    // The screen limit comes last, so it wins over the minimum size hint when both cannot be met.
    resize(wanted.expandedTo(minimumSizeHint()).boundedTo(area.size()));
}

void SkippedFilesDialog::showEntries(QList<Entry> entries, QWidget* parent) {
    SkippedFilesDialog dialog(std::move(entries), parent);
    // The exchange empties the slot before the inspector runs, so it serves one box only, and an
    // inspector it sets itself waits for the following box. The dialog dies when this function
    // returns, so an inspector must not keep the reference.
    if (auto inspect = std::exchange(nextInspector(), {})) {
        dialog.show();
        inspect(dialog);
        dialog.close();
    } else {
        dialog.exec();
    }
    // Not every window system hands the activation back to the window below.
    if (parent != nullptr && parent->isVisible())
        parent->activateWindow();
}

void SkippedFilesDialog::setNextInspector(std::function<void(SkippedFilesDialog&)> inspector) {
    nextInspector() = std::move(inspector);
}

} // namespace melovia::ui
