#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class MainWindowModel;
class NaliaController;
struct NaliaCharacter;

// The stage column of the main window: the character's name and pills, the action dock, the
// reply bubble and its suggestion chips, the input bar and the character carousel. It keeps the
// column's own state (the typed text, the confetti of a pick) and works out every text the
// column shows from the controller, the voice, the character store and the window's frame.
class NaliaMainView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the main view")

    // The character.
    Q_PROPERTY(QString name READ name NOTIFY characterChanged)
    Q_PROPERTY(QString tagline READ tagline NOTIFY characterChanged)
    Q_PROPERTY(QColor color1 READ color1 NOTIFY characterChanged)
    Q_PROPERTY(QColor color2 READ color2 NOTIFY characterChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY characterChanged)
    Q_PROPERTY(QString clipboardHelp READ clipboardHelp NOTIFY characterChanged)
    Q_PROPERTY(QString thinkingText READ thinkingText NOTIFY characterChanged)

    // The pills under the name.
    Q_PROPERTY(QString streakText READ streakText NOTIFY streakChanged)
    Q_PROPERTY(bool statusShown READ statusShown NOTIFY statusChanged)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY statusChanged)
    Q_PROPERTY(QString statusHelp READ statusHelp NOTIFY statusChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString focusText READ focusText NOTIFY focusChanged)

    // The top overlay: the toast hides while an achievement shows.
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)

    // The dock.
    Q_PROPERTY(QString chatsBadge READ chatsBadge NOTIFY dockChanged)
    Q_PROPERTY(QString notesBadge READ notesBadge NOTIFY dockChanged)
    Q_PROPERTY(bool focusOn READ focusOn NOTIFY focusChanged)
    Q_PROPERTY(int panel READ panel NOTIFY dockChanged)

    // The reply bubble and the chips.
    Q_PROPERTY(QString caption READ caption NOTIFY bubbleChanged)
    Q_PROPERTY(bool thinking READ thinking NOTIFY bubbleChanged)
    Q_PROPERTY(QString bubbleKey READ bubbleKey NOTIFY bubbleChanged)
    // The bubble a new one replaced, as it looked, for the moment it takes to leave.
    Q_PROPERTY(QString leavingCaption READ leavingCaption NOTIFY bubbleLeft)
    Q_PROPERTY(bool leavingThinking READ leavingThinking NOTIFY bubbleLeft)
    Q_PROPERTY(QString chatsTitle READ chatsTitle NOTIFY bubbleChanged)
    Q_PROPERTY(bool chipsShown READ chipsShown NOTIFY chipsShownChanged)
    Q_PROPERTY(QVariantList suggestions READ suggestions CONSTANT)

    // The input bar.
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool sendShown READ sendShown NOTIFY slotChanged)
    Q_PROPERTY(bool stopShown READ stopShown NOTIFY slotChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)

    // The carousel and the confetti of a pick.
    Q_PROPERTY(
        bool carouselShown READ carouselShown WRITE setCarouselShown NOTIFY carouselShownChanged)
    Q_PROPERTY(bool confetti READ confetti NOTIFY confettiChanged)
    Q_PROPERTY(QDateTime confettiStart READ confettiStart NOTIFY confettiChanged)
    // One map per roster character: id, name, tagline, color1, color2, selected.
    Q_PROPERTY(QVariantList cast READ cast NOTIFY characterChanged)
    // The faces the chosen character has art for: raw, title.
    Q_PROPERTY(QVariantList expressions READ expressions NOTIFY characterChanged)
    Q_PROPERTY(QString framingTitle READ framingTitle NOTIFY framingChanged)

public:
    struct Timing {
        std::chrono::milliseconds pickClose{500};
        std::chrono::milliseconds confettiLife{1700};
    };

    NaliaMainView(NaliaController &controller, MainWindowModel &frame, QObject *parent = nullptr);

    void setTiming(const Timing &timing) { m_timing = timing; }

    QString name() const;
    QString tagline() const;
    QColor color1() const;
    QColor color2() const;
    QString placeholder() const;
    QString clipboardHelp() const;
    QString thinkingText() const;

    QString streakText() const;
    bool statusShown() const { return !statusText().isEmpty(); }
    QString statusSymbol() const;
    QString statusText() const;
    QColor statusColor() const;
    QString statusHelp() const;
    double level() const;
    QString focusText() const;
    // "<label> mm:ss" of the whole seconds left, never below 00:00; minutes may run past 99.
    static QString countdown(const QString &label, const QDateTime &end, const QDateTime &now);

    QString toast() const;

    QString chatsBadge() const;
    QString notesBadge() const;
    bool focusOn() const;
    int panel() const;

    QString caption() const;
    bool thinking() const;
    QString bubbleKey() const;
    QString leavingCaption() const { return m_leavingBubble.caption; }
    bool leavingThinking() const { return m_leavingBubble.thinking; }
    QString chatsTitle() const;
    bool chipsShown() const;
    static QVariantList suggestions();

    QString input() const { return m_input; }
    void setInput(const QString &input);
    bool sendShown() const;
    bool stopShown() const;
    bool listening() const;

    bool carouselShown() const;
    void setCarouselShown(bool shown);
    bool confetti() const { return m_confettiStart.isValid(); }
    QDateTime confettiStart() const { return m_confettiStart; }

    QVariantList cast() const;
    static QVariantList expressions();
    QString framingTitle() const;

    // Sends the typed text, trimmed, and empties the field; blank text sends nothing.
    Q_INVOKABLE void submit();
    // A suggestion chip, by its text.
    Q_INVOKABLE void suggest(const QString &text);

    // The bubble's buttons act on the last complete reply.
    Q_INVOKABLE void toggleChats();
    Q_INVOKABLE void replay();
    Q_INVOKABLE void copyReply();
    Q_INVOKABLE void saveReplyAsNote();

    // The dock and the bar: each plays its sound, then acts.
    Q_INVOKABLE void togglePanel(int panel);
    Q_INVOKABLE void newChat();
    Q_INVOKABLE void toggleFocus();
    Q_INVOKABLE void toggleCarousel();
    Q_INVOKABLE void summarizeClipboard();
    Q_INVOKABLE void pushToTalk();
    Q_INVOKABLE void stopSpeaking();
    Q_INVOKABLE void stopFocus();
    Q_INVOKABLE void tapCharacter();

    // Makes the character the companion: a sound, confetti, its greeting (in place of the old
    // one in a chat the user has not written in) spoken, a toast, and the carousel closes a
    // moment later.
    Q_INVOKABLE void pick(const QString &characterId);
    // The carousel's chips: a face held for an hour (empty: the face follows the mood again),
    // the other framing, the mini window and the settings.
    Q_INVOKABLE void chooseExpression(const QString &rawName);
    Q_INVOKABLE void switchFraming();
    Q_INVOKABLE void goMini();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void characterChanged();
    void streakChanged();
    void statusChanged();
    void levelChanged();
    void focusChanged();
    void toastChanged();
    void dockChanged();
    void bubbleChanged();
    // A new message replaced the bubble that was shown.
    void bubbleLeft();
    void chipsShownChanged();
    void inputChanged();
    void slotChanged();
    void listeningChanged();
    void carouselShownChanged();
    void confettiChanged();
    void framingChanged();

private:
    // What a bubble shows, under the key of the message it belongs to.
    struct BubbleLook {
        QString key;
        QString caption;
        bool thinking = false;
    };

    const NaliaCharacter &character() const;
    BubbleLook bubbleLook() const;
    void followBubble();
    void watchController();
    void watchSpeech();
    void followFocus();

    NaliaController &m_controller;
    MainWindowModel &m_frame;
    Timing m_timing;
    QString m_input;
    QDateTime m_confettiStart;
    QTimer m_countdown;
    QTimer m_confettiEnd;
    BubbleLook m_shownBubble;
    BubbleLook m_leavingBubble;
};
