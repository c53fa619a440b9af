#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QAudioDevice;
class QJSEngine;
class QQmlEngine;
class QSoundEffect;

// The button sounds of the views ("Pop", "Tink", "Glass", "Purr"): our own short sounds,
// loaded once at start so that a click is heard at once, played at a quarter of full volume
// unless the user switched button sounds off. Playing never waits and never fails: an unknown
// name, or a sound that could not be loaded, plays nothing.
class ArcadeFX : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QStringList soundNames = {"Pop", "Tink", "Glass", "Purr"};
    static constexpr float volume = 0.25f;

    // The program's sounds, loaded on first use and owned by the application object.
    static ArcadeFX &shared();
    static ArcadeFX *create(QQmlEngine *, QJSEngine *);

    static bool soundsOn();
    Q_INVOKABLE void play(const QString &name);

Q_SIGNALS:
    // A sound was started (button sounds on, the sound loaded).
    void played(const QString &name);

public:
    // Whether the named sound has been loaded and can play at once.
    bool isLoaded(const QString &name) const;
    // The output the sounds play on; the desktop's default unless set.
    void setOutputDevice(const QAudioDevice &device);

private:
    explicit ArcadeFX(QObject *parent);

    QHash<QString, QSoundEffect *> m_sounds;
};
