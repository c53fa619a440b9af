#include "app/KeyFilter.h"

#include "ui/AppShortcuts.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

KeyFilter::KeyFilter(Companion companion, QObject *parent)
    : QObject(parent)
    , m_companion(std::move(companion)) {
}

KeyFilter::Action KeyFilter::action(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                    const State &state) {
    if (key == AppShortcuts::pushToTalkKey) {
        const Qt::KeyboardModifiers held =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if ((modifiers & held) || state.textFocused)
            return Action::pass;
        return autoRepeat ? Action::swallow : Action::pushToTalk;
    }
    if (key != AppShortcuts::stopKey)
        return Action::pass;
    if (autoRepeat)
        return Action::swallow;
    if (state.speaking)
        return Action::stopSpeaking;
    if (state.panelOpen)
        return Action::closePanel;
    if (state.textFocused)
        return Action::clearFocus;
    return Action::pass;
}

bool KeyFilter::textFocused(const QQuickWindow &window) {
    const QQuickItem *item = window.activeFocusItem();
    // Text only to select and copy takes no typing: Space still talks there.
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event) {
    // A key press reaches the window first and then its focused item; act on it once, and only
    // in Qt Quick windows (a menu that is open handles its own keys).
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window || event->type() != QEvent::KeyPress)
        return false;
    const auto *press = static_cast<QKeyEvent *>(event);
    if (press->key() != AppShortcuts::pushToTalkKey && press->key() != AppShortcuts::stopKey)
        return false;
    const State state{m_companion.speaking(), m_companion.panelOpen(), textFocused(*window)};
    switch (action(press->key(), press->modifiers(), press->isAutoRepeat(), state)) {
    case Action::pass:
        return press->key() == Qt::Key_Escape && m_companion.dismiss && m_companion.dismiss();
    case Action::swallow:
        break;
    case Action::pushToTalk:
        m_companion.pushToTalk();
        break;
    case Action::stopSpeaking:
        m_companion.stopSpeaking();
        break;
    case Action::closePanel:
        m_companion.closePanel();
        break;
    case Action::clearFocus:
        // The field's focus scope keeps the focus; nothing inside it is being edited any more.
        window->activeFocusItem()->setFocus(false, Qt::OtherFocusReason);
        break;
    }
    return true;
}
