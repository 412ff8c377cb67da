/*
 * Keeps the song list in memory and writes it to the autosave file after a quiet period. The
 * single-shot timer is both the delay and the mark of unsaved changes: addSong() starts it, and
 * saveNow(), which the destructor also calls, writes only while it is running. load() does not
 * start it, so a list just read counts as saved.
 */
#include "host_schedule.h"

#include <QDir>
#include <QFileInfo>

#include "core/fileio/safe_file_replace.h"
#include "core/schedule/schedule_file.h"
#include "ui/qt_text.h"

namespace korvane_host {

namespace {

using melovia::ui::fromU16;
using melovia::ui::toU16;

} // namespace

namespace {

constexpr int quietBeforeSavingMs = 500;

} // namespace

HostSchedule::HostSchedule(QString dataDir, std::function<void(const QString&)> onSaveFailed)
    : m_dataDir(std::move(dataDir)), m_onSaveFailed(std::move(onSaveFailed)) {
    m_items.binary = true;
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(quietBeforeSavingMs);
    // Only this path reports through the callback; saveNow() returns its message to the caller
    // instead.
    QObject::connect(&m_autosave, &QTimer::timeout, [this] {
        const QString message = save();
        if (!message.isEmpty() && m_onSaveFailed)
            m_onSaveFailed(message);
    });
}

HostSchedule::~HostSchedule() {
    saveNow();
}

QString HostSchedule::saveNow() {
    if (!m_autosave.isActive())
        return {};
    m_autosave.stop();
    return save();
}

QString HostSchedule::autosaveFile() const {
    return QDir(m_dataDir).filePath(QStringLiteral("Autosave.col"));
}

void HostSchedule::load() {
    melovia::schedule::ScheduleFile plan;
    try {
        // Reads into a separate object, so a load that throws leaves m_items untouched.
        plan.loadFromFile(std::filesystem::path(toU16(autosaveFile())));
    } catch (const std::exception&) {
        return;
    }
    m_items.clear();
    for (const auto& item : plan.items().items())
        m_items.addItem() = item;
    m_items.binary = true;
}

void HostSchedule::addSong(const QString& absoluteFileName) {
    auto& item = m_items.addItem();
    // Drops only the last suffix: "/music/Song.v2.sng" gets the caption "Song.v2".
    item.caption = toU16(QFileInfo(absoluteFileName).completeBaseName());
    item.fileName = toU16(absoluteFileName);
    // Songs added at 0, 300 and 600 ms lead to a single write at about 1100 ms.
    m_autosave.start(); // restarts: the burst is not over yet
}

QString HostSchedule::save() {
    QDir().mkpath(m_dataDir);
    const auto message = melovia::fileio::replaceFileContents(
        std::filesystem::path(toU16(autosaveFile())), m_items.saveToStream(true));
    return message ? QString::fromStdString(*message) : QString();
}

QStringList HostSchedule::captions() const {
    QStringList result;
    for (const auto& item : m_items.items())
        result << fromU16(item.caption);
    return result;
}

} // namespace korvane_host
