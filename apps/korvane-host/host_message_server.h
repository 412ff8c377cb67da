#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace melovia::platform {
class MailSlotReceiver;
}

namespace korvane_host {

// Serves the host's message slot and reports every "add song" request in it that names an
// existing song file; the others are logged as rejected.
class HostMessageServer : public QObject {
    Q_OBJECT

public:
    explicit HostMessageServer(QObject* parent = nullptr);
    ~HostMessageServer() override;

    // False with errorString() when the slot cannot be created (another host serves it).
    bool start();
    QString errorString() const { return m_error; }
    QString slotPath() const;

    // The file names a message asks to add, in document order; none when the message is not
    // well-formed.
    static QStringList songsInMessage(const QByteArray& message);
    // Why a requested song is not added (only absolute paths of existing regular files are);
    // empty when it is.
    static QString rejectionOf(const QString& song);

signals:
    void addSongRequested(const QString& absoluteFileName);

private:
    void poll();

    std::unique_ptr<melovia::platform::MailSlotReceiver> m_receiver;
    QTimer m_timer;
    QString m_error;
};

} // namespace korvane_host
