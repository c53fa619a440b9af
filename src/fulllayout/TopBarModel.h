#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The header of the full window: the identity capsule's live label, status dot and status
// line, the wake-word pill, and the round buttons of the dock, live mode, the side panels, the
// stage framing, the voice, the mini window and the settings.
class TopBarModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString liveLabel READ liveLabel NOTIFY statusChanged)
    Q_PROPERTY(QColor dotColor READ dotColor NOTIFY statusChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY statusChanged)
    // The identity capsule's tooltip: the connection status, then the voice status if any.
    Q_PROPERTY(QString identityHelp READ identityHelp NOTIFY statusChanged)
    Q_PROPERTY(QString personaSymbol READ personaSymbol NOTIFY statusChanged)
    Q_PROPERTY(bool wakeWordMode READ wakeWordMode NOTIFY statusChanged)
    Q_PROPERTY(QString wakeSymbol READ wakeSymbol NOTIFY statusChanged)

    // What the level does to the identity: its glow, and the avatar's shadow.
    Q_PROPERTY(double identityGlow READ identityGlow NOTIFY levelChanged)
    Q_PROPERTY(double avatarShadowRadius READ avatarShadowRadius NOTIFY levelChanged)
    Q_PROPERTY(double avatarShadowOpacity READ avatarShadowOpacity NOTIFY levelChanged)

    // The round buttons after the identity, in order: maps of "key", "symbol", "active" and
    // "help". The dock button leads the bar; it is `dockButton`.
    Q_PROPERTY(QVariantMap dockButton READ dockButton NOTIFY buttonsChanged)
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)

public:
    static inline const QColor liveGreen = QColor::fromRgbF(0.35f, 1.0f, 0.6f);
    static inline const QColor offlineOrange = QColor(0xFF, 0x9F, 0x0A);
    static inline const QColor errorRed = QColor(0xFF, 0x45, 0x3A);

    explicit TopBarModel(QObject *parent = nullptr);
    explicit TopBarModel(NaliaController &controller, QObject *parent = nullptr);

    QString liveLabel() const;
    QColor dotColor() const;
    QString subtitle() const;
    QString identityHelp() const;
    QString personaSymbol() const;
    bool wakeWordMode() const;
    QString wakeSymbol() const;

    double identityGlow() const;
    double avatarShadowRadius() const;
    double avatarShadowOpacity() const;

    QVariantMap dockButton() const;
    QVariantList buttons() const;
    // Runs the button of that key; an unknown key does nothing.
    Q_INVOKABLE void press(const QString &key);
    Q_INVOKABLE void toggleWakeWord();

Q_SIGNALS:
    void statusChanged();
    void levelChanged();
    void buttonsChanged();

private:
    void bind(NaliaController &controller) override;
    bool offline() const;
    bool aiError() const;
    QString idleSubtitle() const;
    QVariantMap button(const QString &key) const;
};
