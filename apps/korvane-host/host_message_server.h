#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace melovia::platform {
class MailSlotReceiver;
}

namespace korvane_host {

// Serves the host's message slot and reports every "add song" request in it.
class HostMessageServer : public QObject {
    Q_OBJECT

public:
    explicit HostMessageServer(QObject* parent = nullptr);
    ~HostMessageServer() override;

    // False with errorString() when the slot cannot be created (another host serves it).
    bool start();
    QString errorString() const { return m_error; }
    QString slotPath() const;

    // The file names a message asks to add, in document order.
    static QStringList songsInMessage(const QByteArray& message);

signals:
    void addSongRequested(const QString& absoluteFileName);

private:
    void poll();

    std::unique_ptr<melovia::platform::MailSlotReceiver> m_receiver;
    QTimer m_timer;
    QString m_error;
};

} // namespace korvane_host
