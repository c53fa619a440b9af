#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The strip of a hands-free conversation: what the companion is doing (waiting for the
// microphone, listening, thinking, speaking), in a title, a detail line and a state colour,
// and the End button.
class LiveConsoleModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int liveState READ liveState NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QColor stateColor READ stateColor NOTIFY changed)
    Q_PROPERTY(double glowAmount READ glowAmount NOTIFY levelChanged)

public:
    static inline const QColor listeningColor = QColor::fromRgbF(0.3f, 0.85f, 1.0f);
    static inline const QColor thinkingColor = QColor::fromRgbF(0.7f, 0.5f, 1.0f);
    static inline const QColor idleColor = QColor::fromRgbF(1, 1, 1, 0.7f);

    explicit LiveConsoleModel(QObject *parent = nullptr);
    explicit LiveConsoleModel(NaliaController &controller, QObject *parent = nullptr);

    int liveState() const;
    QString title() const;
    QString detail() const;
    // Speaking takes the mood's accent.
    QColor stateColor() const;
    // 0.25 + 0.5 × level.
    double glowAmount() const;

    // Ends live mode (or starts it, when only a forced state brought the console up).
    Q_INVOKABLE void end();

Q_SIGNALS:
    void changed();
    void levelChanged();

private:
    void bind(NaliaController &controller) override;
};
