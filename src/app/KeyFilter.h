#pragma once

#include <QObject>
#include <functional>

class QQuickWindow;

// Space and Escape for every window of the app, ahead of the window's own handling:
// - Space without Shift, Ctrl, Alt or Meta, while no text field has the focus, starts or ends
//   push-to-talk; its auto-repeat does nothing more.
// - Escape stops the companion's speech; else closes the open side panel; else takes the focus
//   out of the text field; else dismisses what the window shows over its content (the character
//   carousel). Its auto-repeat is swallowed, so holding it never runs down the list.
// A press with nothing to do goes on to the window as usual.
class KeyFilter : public QObject {
    Q_OBJECT

public:
    enum class Action { pass, swallow, pushToTalk, stopSpeaking, closePanel, clearFocus };

    Q_ENUM(Action)

    struct State {
        bool speaking = false;
        bool panelOpen = false;
        bool textFocused = false;
    };

    // What the filter reads of the companion and asks of it.
    struct Companion {
        std::function<bool()> speaking;
        std::function<bool()> panelOpen;
        std::function<void()> pushToTalk;
        std::function<void()> stopSpeaking;
        std::function<void()> closePanel;
        // Closes an overlay; false when none shows.
        std::function<bool()> dismiss;
    };

    explicit KeyFilter(Companion companion, QObject *parent = nullptr);

    // What a key press does in that state; everything but `pass` consumes the press.
    static Action action(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                         const State &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool textFocused(const QQuickWindow &window);

    Companion m_companion;
};
