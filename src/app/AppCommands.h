#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NaliaController;

// The commands of the menu bar and the tray: each a thin action on the controller, its voice
// engine or its music, and the titles that follow their state (wake word, live mode, music,
// mini mode, the voice switch, the last reply).
class AppCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the commands")

    Q_PROPERTY(QString wakeWordMenuTitle READ wakeWordMenuTitle NOTIFY changed)
    Q_PROPERTY(QString wakeWordTrayTitle READ wakeWordTrayTitle NOTIFY changed)
    Q_PROPERTY(QString liveMenuTitle READ liveMenuTitle NOTIFY changed)
    Q_PROPERTY(QString liveTrayTitle READ liveTrayTitle NOTIFY changed)
    Q_PROPERTY(QString musicMenuTitle READ musicMenuTitle NOTIFY changed)
    Q_PROPERTY(QString musicTrayTitle READ musicTrayTitle NOTIFY changed)
    Q_PROPERTY(QString miniTitle READ miniTitle NOTIFY changed)
    Q_PROPERTY(QString voiceTitle READ voiceTitle NOTIFY changed)
    Q_PROPERTY(bool hasReply READ hasReply NOTIFY changed)
    // The tray's symbol: live mode, else wake-word mode, else the sparkles.
    Q_PROPERTY(QString traySymbol READ traySymbol NOTIFY changed)

public:
    explicit AppCommands(NaliaController &controller, QObject *parent = nullptr);

    QString wakeWordMenuTitle() const;
    QString wakeWordTrayTitle() const;
    QString liveMenuTitle() const;
    QString liveTrayTitle() const;
    QString musicMenuTitle() const;
    QString musicTrayTitle() const;
    QString miniTitle() const;
    QString voiceTitle() const;
    bool hasReply() const;
    QString traySymbol() const;

    Q_INVOKABLE void newChat();
    // The File menu's panel items open their panel, or close it when it is open.
    Q_INVOKABLE void toggleNotesPanel();
    Q_INVOKABLE void toggleTasksPanel();
    // The tray's panel items only open theirs.
    Q_INVOKABLE void openNotesPanel();
    Q_INVOKABLE void openTasksPanel();
    Q_INVOKABLE void toggleWakeWord();
    Q_INVOKABLE void toggleLive();
    Q_INVOKABLE void pushToTalk();
    Q_INVOKABLE void stopTalking();
    Q_INVOKABLE void toggleMusic();
    Q_INVOKABLE void nextTrack();
    Q_INVOKABLE void saveLastReply();
    Q_INVOKABLE void replayLastReply();
    // Puts the last reply on the clipboard and says so; with no reply yet it does nothing, so
    // that the clipboard is never emptied for nothing.
    Q_INVOKABLE void copyLastReply();
    // Opens the chat history (it stays open when it is) and asks it to focus its search.
    Q_INVOKABLE void searchHistory();
    Q_INVOKABLE void toggleMini();
    Q_INVOKABLE void toggleStageMode();
    Q_INVOKABLE void toggleVoice();
    Q_INVOKABLE void quit();

Q_SIGNALS:
    // Any title or the tray symbol may have changed.
    void changed();

private:
    QString wakeWordTitle(const QString &whenOff, const QString &whenOn) const;

    NaliaController &m_controller;
};
