#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <optional>

// What a desktop portal answered to one request: 0 means success, 1 that the user cancelled,
// 2 anything else; the results depend on the request.
struct PortalAnswer {
    uint response = 2;
    QVariantMap results;
};

// The answer to one desktop-portal request, which the portal sends later as the Response signal
// of a request object whose path the caller can predict from its own handle token. Listening
// starts on construction, before the request is made, and an early answer is kept, so no
// answer is ever missed.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    explicit PortalRequest(const QString &handleToken);

    // The answer, once it came; nothing when none came within the limit.
    QCoro::Task<std::optional<PortalAnswer>> answer(std::chrono::milliseconds limit);

Q_SIGNALS:
    void answered();

private Q_SLOTS:
    void take(uint response, const QVariantMap &results);

private:
    std::optional<PortalAnswer> m_answer;
};
