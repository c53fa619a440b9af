#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// What the window's content reads of the companion in both of its forms: the voice level that
// the stage, the orb and the reply card follow, the reply to show, the mood's accent colour;
// and what the mini window does when it appears and when its field is sent.
class ContentViewModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The microphone level while listening, the mouth's openness while speaking, else 0.
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    // The reply being written ("…" before its first words), else the companion's last line.
    Q_PROPERTY(QString replyText READ replyText NOTIFY replyTextChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    // The music chip: shown while music plays, with the track's title.
    Q_PROPERTY(bool musicPlaying READ musicPlaying NOTIFY musicChanged)
    Q_PROPERTY(QString trackTitle READ trackTitle NOTIFY musicChanged)
    // A staged capture: the window then neither takes the focus nor speaks when it appears.
    Q_PROPERTY(bool staged READ staged WRITE setStaged NOTIFY stagedChanged)

public:
    // How long after the mini window appears it says the companion's last line again.
    static constexpr std::chrono::milliseconds repeatDelay{650};

    explicit ContentViewModel(QObject *parent = nullptr);

    double level() const;
    QString replyText() const;
    QColor accent() const;
    bool musicPlaying() const;
    QString trackTitle() const;
    bool staged() const { return m_staged; }
    void setStaged(bool staged);

    // The text as typed; the controller trims it and drops a blank one.
    Q_INVOKABLE void send(const QString &text);
    // Says the companion's last line again after a short pause, unless staged or the last line
    // is the user's.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void toggleMusic();

Q_SIGNALS:
    void levelChanged();
    void replyTextChanged();
    void accentChanged();
    void musicChanged();
    void stagedChanged();

private:
    void bind(NaliaController &controller) override;
    void repeatLastLine();

    bool m_staged;
    QTimer m_repeat;
};
