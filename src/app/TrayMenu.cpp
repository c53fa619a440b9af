/*
 * Builds the tray menu once and afterwards only updates it. Every entry carries a function that
 * yields its title, which is asked again whenever the commands report a change; a click runs the
 * entry's command on the same AppCommands object. That object is held by reference and must
 * outlive the menu.
 */
#include "app/TrayMenu.h"

#include "app/AppCommands.h"
#include "platform/PlatformWords.h"
#include "ui/AppShortcuts.h"
#include "ui/Symbols.h"

namespace {

// The tray icon's colour, the gold of the views, reads on light and dark panels alike.
const QColor iconColour(255, 214, 115);

// Wraps a constant title as a function, so refresh() can treat fixed and changing titles alike.
std::function<QString()> fixed(const QString &title) {
    return [title] { return title; };
}

} // namespace

TrayMenu::TrayMenu(AppCommands &commands, std::function<void()> showWindow, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
    , m_showWindow(std::move(showWindow)) {
    using C = AppCommands;
    const auto title = [&commands](QString (C::*read)() const) {
        // The member pointer is copied because it ends with this call; the commands object is
        // captured by reference, so each title is read from its current state.
        return [&commands, read] { return (commands.*read)(); };
    };
    // Without a command, the click only brings the window forward.
    addItem({fixed("Show Nalia"), true, nullptr});
    addItem({title(&C::wakeWordTrayTitle), true, &C::toggleWakeWord});
    addItem({title(&C::liveTrayTitle), true, &C::toggleLive});
    m_menu.addSeparator();
    addItem({title(&C::musicTrayTitle), false, &C::toggleMusic});
    addItem({fixed("Next Music Track"), false, &C::nextTrack});
    addItem({fixed("Open Notes Studio"), true, &C::openNotesPanel});
    addItem({fixed(PlatformWords::said("Open Mac Command Center")), true, &C::openTasksPanel});
    m_menu.addSeparator();
    addItem({title(&C::miniTitle), true, &C::toggleMini});
    addItem({fixed("Push to Talk"), true, &C::pushToTalk});
    addItem({fixed("New Chat"), true, &C::newChat});
    m_menu.addSeparator();
    addItem({fixed("Copy Last Reply"), false, &C::copyLastReply});
    // addItem() returns nothing, so the action is fetched as the menu's last one. This must
    // directly follow its addItem(), or refresh() would hide another entry.
    m_copyReply = m_menu.actions().constLast();
    addItem({title(&C::voiceTitle), false, &C::toggleVoice});
    m_menu.addSeparator();
    addItem({fixed("Quit Nalia"), false, &C::quit});
    m_menu.actions().constLast()->setShortcut(AppShortcuts::keys(AppShortcuts::Quit));

    m_icon.setToolTip(QStringLiteral("Nalia"));
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                // A plain click; the other kinds of activation do not open the window from here.
                if (why == QSystemTrayIcon::Trigger)
                    m_showWindow();
            });
    connect(&commands, &AppCommands::changed, this, &TrayMenu::refresh);
    // Run once by hand so that the icon and the copy entry match the current state before the icon
    // appears.
    refresh();
    m_icon.show();
}

void TrayMenu::addItem(const Item &item) {
    QAction *action = m_menu.addAction(item.title());
    m_titles.append({action, item.title});
    // The item is captured by value, since the one passed in is a temporary of the constructor.
    connect(action, &QAction::triggered, this, [this, item] {
        if (item.front)
            m_showWindow();
        if (item.act)
            (m_commands.*item.act)();
    });
}

void TrayMenu::refresh() {
    for (const auto &[action, title] : std::as_const(m_titles))
        action->setText(title());
    m_copyReply->setVisible(m_commands.hasReply());
    const QString symbol = m_commands.traySymbol();
    // Changes that affect only titles leave the symbol as it was, and the icon is then not made
    // again.
    if (symbol != m_symbol) {
        m_symbol = symbol;
        m_icon.setIcon(Symbols::icon(symbol, iconColour));
    }
}
