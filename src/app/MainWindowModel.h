#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

class NaliaController;

// The main window's frame: its title (the character's name), the toolbar, whether the sidebar
// and the character carousel show, the daily chat streak and the achievements it unlocks, the
// greeting spoken when the window comes into view, and the notice shown when the desktop
// refuses to let the companion control an application; which of its two forms the window
// takes (the split layout, or the mini floating window over the same window). The content of
// the window (stage, dock, bubble, input bar, carousel, sidebar) binds to it as well.
class MainWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the main window's model")

    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool light READ light NOTIFY lightChanged)
    // How dense the glass cards are (the settings' glass value).
    Q_PROPERTY(double glass READ glass NOTIFY glassChanged)
    Q_PROPERTY(bool sidebarShown READ sidebarShown WRITE setSidebarShown NOTIFY sidebarShownChanged)
    Q_PROPERTY(
        bool carouselShown READ carouselShown WRITE setCarouselShown NOTIFY carouselShownChanged)
    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    // The window is the mini floating window: the menus, the toolbar and both columns give way
    // to the mini window's content.
    Q_PROPERTY(bool mini READ mini NOTIFY miniChanged)
    // The window takes the focus and greets as it comes into view, unless a launch mode that
    // stages or tests it brought it up.
    Q_PROPERTY(bool greets READ greets CONSTANT)

    Q_PROPERTY(bool achievementShown READ achievementShown NOTIFY achievementChanged)
    Q_PROPERTY(QString achievementSymbol READ achievementSymbol NOTIFY achievementChanged)
    Q_PROPERTY(QString achievementTitle READ achievementTitle NOTIFY achievementChanged)
    Q_PROPERTY(QString achievementSubtitle READ achievementSubtitle NOTIFY achievementChanged)

    Q_PROPERTY(QString chatsSymbol READ chatsSymbol NOTIFY toolbarChanged)
    Q_PROPERTY(QString liveTitle READ liveTitle NOTIFY toolbarChanged)
    Q_PROPERTY(QString liveSymbol READ liveSymbol NOTIFY toolbarChanged)
    Q_PROPERTY(QString liveHelp READ liveHelp NOTIFY toolbarChanged)

    Q_PROPERTY(bool automationAlertShown READ automationAlertShown NOTIFY automationAlertChanged)
    Q_PROPERTY(QString automationAlertTitle READ automationAlertTitle NOTIFY automationAlertChanged)
    Q_PROPERTY(
        QString automationAlertMessage READ automationAlertMessage NOTIFY automationAlertChanged)

public:
    // The smallest the window may be as the mini window; the split layout's own is the
    // window's, given back when the mini form ends.
    static constexpr QSize miniMinimumSize{320, 460};

    struct Timing {
        std::chrono::milliseconds greetingDelay{650};
        std::chrono::milliseconds achievementLife{3200};
    };

    // `arguments` are the process's: some launch modes bring the window up without greeting.
    MainWindowModel(NaliaController &controller, const QStringList &arguments,
                    QObject *parent = nullptr);

    void setTiming(const Timing &timing) { m_timing = timing; }

    QString title() const;
    bool light() const;
    double glass() const;
    bool sidebarShown() const { return m_sidebarShown; }
    void setSidebarShown(bool shown);
    bool carouselShown() const { return m_carouselShown; }
    void setCarouselShown(bool shown);
    int streak() const { return m_streak; }
    bool mini() const;
    bool greets() const { return m_greets; }

    bool achievementShown() const { return !m_achievementTitle.isEmpty(); }
    QString achievementSymbol() const { return m_achievementSymbol; }
    QString achievementTitle() const { return m_achievementTitle; }
    QString achievementSubtitle() const { return m_achievementSubtitle; }

    QString chatsSymbol() const;
    QString liveTitle() const;
    QString liveSymbol() const;
    QString liveHelp() const;

    // Shown while the controller names a refusing application, and only where the desktop can
    // refuse at all.
    bool automationAlertShown() const;
    QString automationAlertTitle() const;
    QString automationAlertMessage() const;

    // The toolbar's buttons: each plays its sound, then acts.
    Q_INVOKABLE void openChats();
    Q_INVOKABLE void newChat();
    Q_INVOKABLE void toggleCharacters();
    Q_INVOKABLE void toggleLive();

    // The window's content came into view: unless a launch mode says otherwise, the input bar
    // takes the focus and the last line of the companion is spoken a moment later.
    Q_INVOKABLE void appeared();

    Q_INVOKABLE void openAutomationSettings();
    Q_INVOKABLE void dismissAutomationAlert();

    // Asks for the settings window, on that tab when one is named.
    Q_INVOKABLE void openSettings(const QString &tab = {});

    // Shows an achievement for a while, with its sound.
    void unlock(const QString &symbol, const QString &title, const QString &subtitle);

Q_SIGNALS:
    void titleChanged();
    void lightChanged();
    void glassChanged();
    void sidebarShownChanged();
    void carouselShownChanged();
    void streakChanged();
    void miniChanged();
    void achievementChanged();
    void toolbarChanged();
    void automationAlertChanged();
    // The settings window should open (a side panel asked for it).
    void settingsRequested();
    // The input bar should take the keyboard focus.
    void focusInputRequested();

private:
    void panelChanged();
    void miniModeChanged();
    void restoreSplitMinimum();
    void memoryChanged();
    void messagesChanged();
    QCoro::Task<> greet();

    NaliaController &m_controller;
    Timing m_timing;
    bool m_greets;
    bool m_sidebarShown = false;
    bool m_carouselShown = false;
    int m_streak;
    qsizetype m_memoryCount;
    qsizetype m_messageCount;
    QString m_achievementSymbol;
    QString m_achievementTitle;
    QString m_achievementSubtitle;
    // The split layout's smallest size, kept while the window is the mini window.
    std::optional<QSize> m_splitMinimum;
};
