/*
 * Polls a mail slot on a timer and emits one signal for each requested song that passes the
 * checks. start() has to succeed first, because it creates the receiver and only then starts the
 * timer. From then on poll() drains the slot, has the XML parsed into file names, and either
 * signals or logs each name.
 */
#include "host_message_server.h"

#include <QDebug>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <chrono>
#include <stdexcept>

#include "core/schedule/host_message.h"
#include "platform/mailslot.h"

namespace korvane_host {

namespace {

constexpr int pollIntervalMs = 100;

} // namespace

HostMessageServer::HostMessageServer(QObject* parent) : QObject(parent) {
    m_timer.setInterval(pollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HostMessageServer::poll);
}

// Defined here, where MailSlotReceiver is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
HostMessageServer::~HostMessageServer() = default;

bool HostMessageServer::start() {
    try {
        m_receiver = std::make_unique<melovia::platform::MailSlotReceiver>(
            melovia::schedule::hostMessageSlotName);
    } catch (const std::exception& error) {
        m_error = QString::fromUtf8(error.what());
        return false;
    }
    m_timer.start();
    return true;
}

QString HostMessageServer::slotPath() const {
    if (!m_receiver)
        return {};
    const std::u16string& path = m_receiver->path();
    return QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
}

QStringList HostMessageServer::songsInMessage(const QByteArray& message) {
    // <KorvaneIPC><Events><KVAction_AddSong>file</KVAction_AddSong></Events></KorvaneIPC>
    QStringList songs;
    QXmlStreamReader xml(message);
    QStringList path;
    // atEnd() is also true after a parse error, so malformed input ends the loop too.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (path == QStringList{QStringLiteral("KorvaneIPC"), QStringLiteral("Events")} &&
                xml.name() == QLatin1String("KVAction_AddSong")) {
                // Consumes the closing tag as well, so this element is neither pushed on path nor
                // popped from it. A child element inside the name raises an error, which discards
                // the whole message.
                const QString song = xml.readElementText();
                if (!song.isEmpty())
                    songs << song;
                break;
            }
            path << xml.name().toString();
            break;
        case QXmlStreamReader::EndElement:
            if (!path.isEmpty())
                path.removeLast();
            break;
        default:
            break;
        }
    }
    // A message that breaks off (a control character, a cut) may have cut a name short.
    if (xml.hasError())
        return {};
    return songs;
}

QString HostMessageServer::rejectionOf(const QString& song) {
    const QFileInfo file(song);
    // Tested first, because a relative name would be looked up in the host's current directory and
    // might exist there.
    if (!file.isAbsolute())
        return QStringLiteral("not an absolute path");
    if (!file.exists())
        return QStringLiteral("no such file");
    if (!file.isFile())
        return QStringLiteral("not a regular file");
    return {};
}

void HostMessageServer::poll() {
    // Take everything that is waiting, one message at a time.
    while (m_receiver) {
        // The wait is zero because this runs on the event loop, which a longer one would hold up.
        const auto message = m_receiver->receive(std::chrono::milliseconds(0));
        if (!message)
            return;
        const QByteArray bytes(message->data(), static_cast<qsizetype>(message->size()));
        const QStringList songs = songsInMessage(bytes);
        if (songs.isEmpty())
            qWarning().noquote() << "korvane-host: rejected a message that names no song";
        for (const QString& song : songs) {
            const QString rejection = rejectionOf(song);
            if (rejection.isEmpty())
                emit addSongRequested(song);
            else
                qWarning().noquote() << "korvane-host: rejected" << song << "-" << rejection;
        }
    }
}

} // namespace korvane_host
