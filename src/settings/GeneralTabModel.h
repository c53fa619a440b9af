#pragma once

#include "controller/ControllerViewModel.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The General tab: the wake-word switch, which shows the voice engine's real state and only
// asks the controller to change it; the end-of-speech pause as text; the stage framing; and the
// buttons that send the user to the main window (mini window, AI credentials) or to the
// desktop's settings.
class GeneralTabModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wakeWordLabel READ wakeWordLabel NOTIFY wakeWordChanged)
    Q_PROPERTY(bool wakeWordOn READ wakeWordOn NOTIFY wakeWordChanged)
    Q_PROPERTY(QString pauseText READ pauseText NOTIFY pauseChanged)
    Q_PROPERTY(QStringList stageLabels READ stageLabels CONSTANT)
    Q_PROPERTY(int stageIndex READ stageIndex NOTIFY stageChanged)
    Q_PROPERTY(bool automationSettingsShown READ automationSettingsShown CONSTANT)

public:
    explicit GeneralTabModel(QObject *parent = nullptr);
    explicit GeneralTabModel(NaliaController &controller, QObject *parent = nullptr);

    // “Hey <name>” wake word, with the selected character's name as it is now.
    QString wakeWordLabel() const;
    bool wakeWordOn() const;
    // Turns wake-word listening on or off through the controller when that is a change.
    Q_INVOKABLE void requestWakeWord(bool on);

    // "1.8 s".
    QString pauseText() const;
    static QString secondsText(double seconds);

    static QStringList stageLabels();
    int stageIndex() const;
    Q_INVOKABLE void chooseStage(int index);

    // Brings the main window to the front and turns it into the mini window, or back.
    Q_INVOKABLE void openMiniWindow();
    // Brings the main window to the front and asks it for the AI credential sheet.
    Q_INVOKABLE void openCredentials();
    // The button to the desktop's automation settings shows only where the desktop has them.
    static bool automationSettingsShown();
    Q_INVOKABLE void openAutomationSettings();

Q_SIGNALS:
    void wakeWordChanged();
    void pauseChanged();
    void stageChanged();

private:
    void bind(NaliaController &controller) override;
    void raiseMainWindow() const;
};
