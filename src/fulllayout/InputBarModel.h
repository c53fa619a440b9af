#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The message bar: push-to-talk, the text field, a busy mark while a reply or its voice is
// being prepared, live mode and send. Sending hands the text to the controller untrimmed (it
// trims and ignores blank text) and always empties the field.
class InputBarModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Push-to-talk listening: the microphone listens outside live mode.
    Q_PROPERTY(bool pushToTalkListening READ pushToTalkListening NOTIFY changed)
    Q_PROPERTY(QString pushToTalkSymbol READ pushToTalkSymbol NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool handsFree READ handsFree NOTIFY changed)
    Q_PROPERTY(QString liveText READ liveText NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)

public:
    // The idle placeholder, with the keys of the shortcut table.
    static QString hint();
    static inline const QColor listeningGlow = QColor(0x5A, 0xC8, 0xF5);

    explicit InputBarModel(QObject *parent = nullptr);
    explicit InputBarModel(NaliaController &controller, QObject *parent = nullptr);

    bool pushToTalkListening() const;
    QString pushToTalkSymbol() const;
    QString placeholder() const;
    bool busy() const;
    bool handsFree() const;
    QString liveText() const;
    bool listening() const;

    // The capsule's glow: cyan at 0.5 while the microphone listens (in any mode), else gold at
    // 0.25 with the keyboard focus in the field, else none.
    Q_INVOKABLE double glowAmount(bool focused) const;
    // The send button is dimmed while the text is blank; it still sends.
    Q_INVOKABLE static double sendOpacity(const QString &text);

    // Sends the text; returns what the field holds afterwards (nothing).
    Q_INVOKABLE QString submit(const QString &text);
    Q_INVOKABLE void pushToTalk();
    Q_INVOKABLE void toggleLive();

Q_SIGNALS:
    void changed();

private:
    void bind(NaliaController &controller) override;
};
