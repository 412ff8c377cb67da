/*
 * Puts one call in front of Qt's save dialog that a prepared answer can replace for a single time.
 */
#include "ui/export/save_file_dialog.h"

#include <QFileDialog>

#include <optional>

namespace melovia::ui {

namespace {

struct NextAnswer {
    QString fileName;
    QString filter;
};

std::optional<NextAnswer>& nextAnswer() {
    static std::optional<NextAnswer> answer;
    return answer;
}

int& shown() {
    static int count = 0;
    return count;
}

} // namespace

QString SaveFileDialog::getSaveFileName(QWidget* parent, const QString& startName,
                                        const QString& filters, QString& selectedFilter) {
    // Counted ahead of the branch, so calls met by a prepared answer count as well.
    ++shown();
    if (auto& answer = nextAnswer()) {
        // Copied first, because answer refers to the shared slot that reset() empties.
        const NextAnswer given = *answer;
        answer.reset();
        // Without a prepared filter the caller's starting filter stands as the chosen one.
        if (!given.filter.isEmpty()) {
            selectedFilter = given.filter;
        }
        return given.fileName;
    }
    return QFileDialog::getSaveFileName(parent, QString(), startName, filters, &selectedFilter);
}

void SaveFileDialog::setNextFileName(const QString& fileName, const QString& filter) {
    nextAnswer() = NextAnswer{fileName, filter};
}

int SaveFileDialog::shownCount() {
    return shown();
}

} // namespace melovia::ui
