#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The answer to one desktop-portal request, which the portal sends later as the Response signal
// of a request object whose path the caller can predict from its own handle token. Listening
// starts on construction, before the request is made, so a quick answer is never missed.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    explicit PortalRequest(const QString &handleToken);

    QString handleToken() const { return m_handleToken; }

Q_SIGNALS:
    // response 0 means success; 1 the user cancelled; 2 anything else.
    void answered(uint response, const QVariantMap &results);

private Q_SLOTS:
    void take(uint response, const QVariantMap &results);

private:
    QString m_handleToken;
};
