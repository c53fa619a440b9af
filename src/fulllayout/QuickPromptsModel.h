#pragma once

#include "controller/ControllerViewModel.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Six suggestions for the hour of the day (morning, working hours, afternoon, evening, late
// night); a tap sends the suggestion as the user's own message. The set changes when the clock
// crosses into the next band.
class QuickPromptsModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps of "symbol" and "text", in chip order.
    Q_PROPERTY(QVariantList prompts READ prompts NOTIFY promptsChanged)

public:
    struct Prompt {
        QString symbol;
        QString text;
    };
    using Clock = std::function<QDateTime()>;

    explicit QuickPromptsModel(QObject *parent = nullptr);
    explicit QuickPromptsModel(NaliaController &controller, QObject *parent = nullptr);

    // The table of an hour 0–23.
    static QList<Prompt> promptsFor(int hour);

    // Local time; the set follows it from now on.
    void setClock(Clock clock);
    QVariantList prompts() const;
    // Sends the text exactly as given.
    Q_INVOKABLE void send(const QString &text);

Q_SIGNALS:
    void promptsChanged();

private:
    void bind(NaliaController &controller) override;
    void scheduleNextBand();

    Clock m_clock;
    QTimer m_nextBand;
};
