/*
 * Draws a report table on a paged device as a ruled grid, with an optional title, a header row on
 * each page and texts near the top and bottom edges. paint() first measures fonts, columns and
 * page parts in device pixels and splits the rows into pages, then draws page by page from those
 * measurements. The margins come from the design, not from the device, so the device has to offer
 * the whole sheet, as GridPrint sets it up. Measuring and drawing both take their text from
 * cellText, so the widths fit what is printed.
 */
#include "ui/print/report_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/output/report_layout.h"
#include "ui/font_family.h"
#include "ui/ui_language.h"

namespace melovia::ui {

namespace {

constexpr double millimetresPerInch = 25.4;
constexpr double thousandthsPerMillimetre = 1000.0;
constexpr int bodyPoints = 8; // the grid's 11 pixels
constexpr int titlePoints = 14;
constexpr double cellPaddingPoints = 2.0;
const QColor shadedRow(232, 232, 232);
const QColor headerBackground(212, 208, 200); // the design's button face
const QColor gridLine(160, 160, 160);

// Everything measured once for a device: where the parts of a page go, in device pixels.
struct PageGeometry {
    QRectF page;
    QRectF content;
    // The outer edges of the header and footer bands, measured from the sheet's edges and not from
    // the margins.
    double headerTop;
    double footerBottom;
    double rowHeight;
    // 0 when the design has no title; paint() then leaves no room for one.
    double titleHeight;
};

double toPixels(std::int32_t thousandths, int dpi) {
    // For example 25400 thousandths are 25.4 mm, one inch, and so 600 pixels at 600 dpi.
    return thousandths / thousandthsPerMillimetre / millimetresPerInch * dpi;
}

QFont fontOf(int points, bool bold, const QPaintDevice& device) {
    QFont font(fontFamily("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setBold(bold);
    // Binding the font to the device makes its metrics use the device's resolution; measured for
    // the screen, the widths would not match the printed text.
    return QFont(font, &device);
}

QString qt(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

ReportPainter::ReportPainter(const output::ReportTable& table, const output::PrintDesign& design)
    : m_table(table), m_design(design) {}

QString ReportPainter::cellText(const output::ReportCell& cell) {
    if (const auto* text = std::get_if<std::u16string>(&cell)) {
        QString result = qt(*text);
        // The pair has to go first: replaced one by one, its two characters would leave two
        // blanks. Cells are a single line high, so no line break may remain.
        result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        result.replace(QLatin1Char('\n'), QLatin1Char(' '));
        result.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return result;
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
        return QString::number(*number, 'g', 15);
    }
    if (const auto* flag = std::get_if<bool>(&cell)) {
        return *flag ? tr("Yes") : tr("No");
    }
    // A cell that holds none of the three types prints as blank.
    return {};
}

int ReportPainter::paint(QPagedPaintDevice& device) const {
    const int dpi = device.logicalDpiY();
    const QFont body = fontOf(bodyPoints, false, device);
    const QFont bold = fontOf(bodyPoints, true, device);
    const QFont titleFont = fontOf(titlePoints, true, device);
    const QFontMetricsF bodyMetrics(body);
    // A point is 1/72 inch: 2 points at 600 dpi are about 16.7 pixels.
    const double padding = cellPaddingPoints * dpi / 72.0;

    PageGeometry g;
    g.page = QRectF(0, 0, device.width(), device.height());
    g.content = g.page.adjusted(
        toPixels(m_design.marginLeft, dpi), toPixels(m_design.marginTop, dpi),
        -toPixels(m_design.marginRight, dpi), -toPixels(m_design.marginBottom, dpi));
    g.headerTop = toPixels(m_design.headerDistance, dpi);
    g.footerBottom = g.page.bottom() - toPixels(m_design.footerDistance, dpi);
    g.rowHeight = bodyMetrics.height() + 2 * padding;
    // Twice the font's height, so that space remains between the title and the table.
    g.titleHeight = m_design.title.empty() ? 0 : QFontMetricsF(titleFont).height() * 2;

    const auto columnCount = m_table.headers.size();
    std::vector<QStringList> texts(columnCount);
    std::vector<double> natural(columnCount, 0.0);
    const QFontMetricsF boldMetrics(bold);
    for (std::size_t c = 0; c < columnCount; ++c) {
        // Headers are drawn in bold and so are measured in bold. They are not capped as the cells
        // below are.
        natural[c] = boldMetrics.horizontalAdvance(qt(m_table.headers[c]));
    }
    for (const auto& row : m_table.rows) {
        // A row may have fewer cells than there are headers; the missing ones add nothing to the
        // width.
        for (std::size_t c = 0; c < columnCount && c < row.size(); ++c) {
            const QString text = cellText(row[c]);
            // A long memo should not squeeze every other column to nothing.
            natural[c] = std::max(
                natural[c], std::min(bodyMetrics.horizontalAdvance(text), g.content.width() / 2));
        }
    }
    // Padding is added after the cap, on both sides, because drawRow takes it off again on both
    // sides before it places the text.
    for (double& width : natural) {
        width += 2 * padding;
    }
    const std::vector<double> widths = output::fitColumnWidths(natural, g.content.width());

    // One row height is set aside for the header row. With a content height of 1000 and rows of
    // 30, (1000 - 30) / 30 gives 32 whole rows; a title of 100 leaves 29 on the first page.
    const int rowsPerPage =
        static_cast<int>(std::floor((g.content.height() - g.rowHeight) / g.rowHeight));
    const auto pages =
        output::paginateRows(static_cast<int>(m_table.rows.size()),
                             static_cast<int>(std::floor(
                                 (g.content.height() - g.titleHeight - g.rowHeight) / g.rowHeight)),
                             rowsPerPage);

    // The date follows the language of the user interface, not the system's locale. It is
    // formatted once, so all pages show the same text.
    const QLocale locale(germanActive() ? QLocale::German : QLocale::English);
    const std::u16string date = locale.toString(m_date, QLocale::ShortFormat).toStdU16String();
    const std::u16string pagePattern = tr("Page # of #").toStdU16String();

    QPainter painter(&device);
    // Draws one row of cells with the painter's current font, which the caller has to set first
    // because the shortening measures with it. The background goes down before the border and the
    // text, or it would cover them. The pen is left black.
    const auto drawRow = [&](double top, const auto& cellAt, bool header, bool shaded) {
        double left = g.content.left();
        for (std::size_t c = 0; c < columnCount; ++c) {
            const QRectF cell(left, top, widths[c], g.rowHeight);
            if (header || shaded) {
                painter.fillRect(cell, header ? headerBackground : shadedRow);
            }
            painter.setPen(gridLine);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
            painter.drawText(
                inner, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetricsF(painter.font()).elidedText(cellAt(c), Qt::ElideRight, inner.width()));
            left += widths[c];
        }
    };
    const auto drawEdgeTexts = [&](double y, Qt::Alignment vertical, const std::u16string& left,
                                   const std::u16string& centre, const std::u16string& right,
                                   int page) {
        painter.setFont(body);
        // y is the upper edge of a header band but the lower edge of a footer band: with rows of
        // 100, a footer at 6800 fills 6700 to 6800.
        const QRectF band(g.content.left(), vertical == Qt::AlignTop ? y : y - g.rowHeight,
                          g.content.width(), g.rowHeight);
        const int total = static_cast<int>(pages.size());
        // The three texts share one band over the whole content width and differ only in their
        // alignment. Pointers avoid copying the strings into the list.
        for (const auto& [text, align] :
             {std::pair{&left, Qt::AlignLeft}, std::pair{&centre, Qt::AlignHCenter},
              std::pair{&right, Qt::AlignRight}}) {
            painter.drawText(band, align | vertical,
                             qt(output::expandAutoText(*text, date, pagePattern, page, total)));
        }
    };

    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The device begins with its first page open, so a new one is needed only between pages;
        // asking before the first would leave a blank sheet.
        if (p > 0) {
            device.newPage();
        }
        const int pageNumber = static_cast<int>(p) + 1;
        double top = g.content.top();
        if (p == 0 && g.titleHeight > 0) {
            painter.setFont(titleFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(g.content.left(), top, g.content.width(), g.titleHeight),
                             Qt::AlignHCenter | Qt::AlignTop, qt(m_design.title));
            top += g.titleHeight;
        }
        // Set on each page, since the rows and edge texts of the page before leave the body font
        // behind.
        painter.setFont(bold);
        drawRow(
            top, [&](std::size_t c) { return qt(m_table.headers[c]); }, true, false);
        top += g.rowHeight;
        painter.setFont(body);
        for (int r = 0; r < pages[p].count; ++r) {
            const int index = pages[p].first + r;
            const auto& row = m_table.rows[static_cast<std::size_t>(index)];
            // Shading goes by the row's place in the whole table, so the stripes run on over a
            // page break: if page one ends with index 28, unshaded, page two starts with 29,
            // shaded. A missing cell still gets its border.
            drawRow(
                top, [&](std::size_t c) { return c < row.size() ? cellText(row[c]) : QString(); },
                false, index % 2 == 1);
            top += g.rowHeight;
        }
        drawEdgeTexts(g.headerTop, Qt::AlignTop, m_design.headerLeft, m_design.headerCenter,
                      m_design.headerRight, pageNumber);
        drawEdgeTexts(g.footerBottom, Qt::AlignBottom, m_design.footerLeft, m_design.footerCenter,
                      m_design.footerRight, pageNumber);
    }
    return static_cast<int>(pages.size());
}

} // namespace melovia::ui
