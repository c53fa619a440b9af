/*
 * Builds the tile list afresh from the controller's state on each read, and turns a tile's key
 * back into an action of the controller or the window. The text of the note being typed is the one
 * piece of state kept here; counts, battery level and focus state stay with the controller and its
 * services, whose change signals are merged into one that makes QML read the list again. A saved
 * note goes into the companion's notes at once, and a coroutine then copies it to Apple Notes and
 * reports by toast.
 */
#include "app/ArcadeSidebar.h"

#include "app/MainWindowModel.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NotesCenter.h"
#include "controller/NaliaController.h"
#include "platform/PlatformWords.h"
#include "ui/ArcadeFX.h"

#include <QVariantMap>

namespace {

using Panel = NaliaController::SidePanel;

// Keys, symbols and colours are plain ASCII literals, so Latin-1 decoding is enough for them;
// title and subtitle come as QString because they can hold other characters, such as the warning
// sign on the Chats tile.
QVariantMap tile(const char *key, const char *symbol, const QString &title, const QString &subtitle,
                 const char *color1, const char *color2) {
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("color1"), QString::fromLatin1(color1)},
            {QStringLiteral("color2"), QString::fromLatin1(color2)}};
}

} // namespace

// Both references are kept for the model's whole life, so the controller and the frame must
// outlive it. The controller's notes and Mac tasks must exist by now, as their signals are
// connected here.
ArcadeSidebar::ArcadeSidebar(NaliaController &controller, MainWindowModel &frame, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_frame(frame) {
    NaliaController *c = &controller;
    // Each of these signals stands for something that tiles() reads. A subtitle drawn from further
    // state needs its signal here too, or the tile goes on showing the old value.
    connect(c, &NaliaController::conversationsChanged, this, &ArcadeSidebar::tilesChanged);
    connect(c, &NaliaController::memoryChanged, this, &ArcadeSidebar::tilesChanged);
    connect(c, &NaliaController::storeProblemChanged, this, &ArcadeSidebar::tilesChanged);
    connect(c, &NaliaController::focusEndDateChanged, this, &ArcadeSidebar::tilesChanged);
    connect(c->notes(), &NotesCenter::notesChanged, this, &ArcadeSidebar::tilesChanged);
    connect(c->macTasks(), &MacTaskCenter::statsChanged, this, &ArcadeSidebar::tilesChanged);
}

QVariantList ArcadeSidebar::tiles() const {
    // The number shown starts at one: a count of 0 gives "1 chats", and 3 gives "3 chats".
    const QString chats = QString::number(std::max(1, m_controller.conversationCount()));
    const QString notes = QString::number(m_controller.notes()->notes().size());
    const QString battery = QString::number(m_controller.macTasks()->stats().batteryPercent);
    const QString facts = QString::number(m_controller.memory().size());
    // Whether an end date is set is what counts, not whether it has passed: the tile reads "Active
    // now" until the controller clears the date.
    const bool focusing = m_controller.focusEndDate().has_value();
    // The Chats panel tells what could not be read; the tile points there while it stands.
    const QString chatsSubtitle = m_controller.storeProblem().isEmpty()
                                      ? chats + QStringLiteral(" chats")
                                      : QStringLiteral("⚠️ File unreadable");
    // Each key here needs its branch in activate(); the titles are free to change, the keys are
    // not.
    return {tile("chats", "bubble.left.and.bubble.right.fill", QStringLiteral("Chats"),
                 chatsSubtitle, "BF5AF2", "7D3CFF"),
            tile("new", "plus.bubble.fill", QStringLiteral("New Chat"),
                 QStringLiteral("Fresh start"), "34C759", "248A3D"),
            tile("notes", "note.text", QStringLiteral("Notes"), notes + QStringLiteral(" saved"),
                 "FFC83D", "FF9500"),
            tile("mac", "desktopcomputer", PlatformWords::said(QStringLiteral("Mac Hub")),
                 battery + QStringLiteral("% battery"), "5AC8FA", "007AFF"),
            tile("focus", "timer", QStringLiteral("Focus"),
                 focusing ? QStringLiteral("Active now") : QStringLiteral("25m Pomodoro"), "5E5CE6",
                 "3634A3"),
            tile("memory", "brain.head.profile", QStringLiteral("Memory"),
                 facts + QStringLiteral(" facts"), "FF6FA8", "FF2D55"),
            tile("clipboard", "doc.on.clipboard", QStringLiteral("Clipboard"),
                 QStringLiteral("Summarize"), "30D5C8", "008B8B"),
            tile("settings", "gearshape.fill", QStringLiteral("Settings"),
                 QStringLiteral("Make it yours"), "8E8E93", "48484A")};
}

// The comparison ends the round trip when a bound text field writes back the value it has just
// been given.
void ArcadeSidebar::setNewNote(const QString &text) {
    if (text == m_newNote)
        return;
    m_newNote = text;
    Q_EMIT newNoteChanged();
}

// A key without a branch still plays the sound, then does nothing.
void ArcadeSidebar::activate(const QString &key) {
    ArcadeFX::shared().play(QStringLiteral("Tink"));
    // "focus" is tested twice further down, and the order matters: the first test also asks for a
    // running session and stops it, so the second is reached when none runs and starts one of 25
    // minutes.
    if (key == QLatin1String("chats"))
        m_controller.togglePanel(Panel::History);
    else if (key == QLatin1String("new"))
        m_controller.newChat();
    else if (key == QLatin1String("notes"))
        m_controller.togglePanel(Panel::Notes);
    else if (key == QLatin1String("mac"))
        m_controller.togglePanel(Panel::Tasks);
    else if (key == QLatin1String("focus") && m_controller.focusEndDate())
        m_controller.stopFocusSession();
    else if (key == QLatin1String("focus"))
        m_controller.startFocusSession(25, QStringLiteral("Deep Focus"), true);
    else if (key == QLatin1String("memory"))
        m_frame.openSettings(QStringLiteral("memory"));
    else if (key == QLatin1String("clipboard"))
        m_controller.summarizeClipboard();
    else if (key == QLatin1String("settings"))
        m_frame.openSettings();
}

// The fresh battery figure reaches its tile through statsChanged, connected in the constructor.
void ArcadeSidebar::appeared() {
    m_controller.macTasks()->refreshSystemStats();
    refreshMusic();
}

void ArcadeSidebar::refreshMusic() {
    m_controller.music()->refreshFromAppleMusic();
}

void ArcadeSidebar::saveNote() {
    const QString text = m_newNote.trimmed();
    if (text.isEmpty())
        return;
    // A title is trimmed when something is left of it: " Milk " becomes "Milk", while one of
    // spaces alone is passed on as it came.
    const QString inferred = NotesCenter::inferTitle(text);
    const QString title = inferred.trimmed().isEmpty() ? inferred : inferred.trimmed();
    const NaliaNote note = NaliaNote::make(title, text, QStringLiteral("Quick Note"));
    // Added before the export starts, so the note is kept whatever becomes of the copy.
    m_controller.notes()->add(note);
    ArcadeFX::shared().play(QStringLiteral("Glass"));
    // Clearing through the setter tells the bound field to empty itself; the note already holds
    // its own text.
    setNewNote(QString());
    // Not awaited: the coroutine runs on by itself after this returns. It takes the note by value
    // and uses nothing of the sidebar, which may be gone by the time it ends.
    exportNote(&m_controller, note);
}

// The toast waits for the copy, so that it never claims an export that failed.
QCoro::Task<> ArcadeSidebar::exportNote(QPointer<NaliaController> controller, NaliaNote note) {
    const NotesFolder::Outcome outcome = co_await controller->notes()->exportToAppleNotes(note);
    // The controller can be destroyed during the wait; the QPointer is null then, and there is
    // nowhere to show a toast.
    if (!controller)
        co_return;
    controller->flash(outcome.ok ? PlatformWords::said(QStringLiteral("Note saved to Apple Notes"))
                                 : QStringLiteral("Note kept in Nalia's notes: ") + outcome.error);
}
