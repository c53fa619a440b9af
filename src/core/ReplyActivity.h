#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <coroutine>

// Awaitable: suspends a coroutine until `reply` has bytes to read or has finished. If the reply
// is destroyed meanwhile (its network manager went away), the coroutine resumes on the next
// turn of the event loop, once the owners are gone, and finds the reply pointer empty.
class ReplyActivity {
public:
    explicit ReplyActivity(QNetworkReply *reply)
        : m_reply(reply) {}

    bool await_ready() const noexcept {
        return !m_reply || m_reply->isFinished() || m_reply->bytesAvailable() > 0;
    }

    void await_suspend(std::coroutine_handle<> handle) {
        const auto wake = [this, handle] {
            disconnectAll();
            handle.resume();
        };
        m_connections[0] = QObject::connect(m_reply, &QNetworkReply::readyRead, wake);
        m_connections[1] = QObject::connect(m_reply, &QNetworkReply::finished, wake);
        m_connections[2] = QObject::connect(m_reply, &QObject::destroyed, [this, handle] {
            disconnectAll();
            QTimer::singleShot(0, [handle] { handle.resume(); });
        });
    }

    void await_resume() const noexcept {}

private:
    void disconnectAll() {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }

    QPointer<QNetworkReply> m_reply;
    QMetaObject::Connection m_connections[3];
};
