/*
 * Starts short WAV sounds by name from a table that the constructor fills once; playing, the
 * loaded check and a change of output all work on that table. C++ and QML use the same object,
 * because create() hands the engine the instance that shared() returns. The button-sound setting
 * is read at each play, so a change of it counts from the next sound.
 */
#include "ui/ArcadeFX.h"

#include "core/UserDefaults.h"
#include "platform/AppOwned.h"
#include "platform/AppPaths.h"

#include <QAudioDevice>
#include <QDir>
#include <QQmlEngine>
#include <QSoundEffect>

ArcadeFX &ArcadeFX::shared() {
    static QPointer<ArcadeFX> sounds;
    return AppOwned::instance(sounds, [] { return new ArcadeFX(nullptr); });
}

ArcadeFX *ArcadeFX::create(QQmlEngine *, QJSEngine *) {
    ArcadeFX *sounds = &shared();
    // Without this the QML engine could take the singleton as its own and delete it while C++
    // still uses it.
    QQmlEngine::setObjectOwnership(sounds, QQmlEngine::CppOwnership);
    return sounds;
}

ArcadeFX::ArcadeFX(QObject *parent)
    : QObject(parent) {
    const QDir folder(AppPaths::resourceDir() + QStringLiteral("/sounds"));
    for (const QString &name : soundNames) {
        auto *sound = new QSoundEffect(this);
        sound->setSource(QUrl::fromLocalFile(folder.filePath(name + QStringLiteral(".wav"))));
        sound->setVolume(volume);
        m_sounds.insert(name, sound);
    }
}

bool ArcadeFX::soundsOn() {
    return UserDefaults::buttonSounds();
}

void ArcadeFX::play(const QString &name) {
    QSoundEffect *sound = m_sounds.value(name);
    if (!sound || !soundsOn())
        return;
    sound->play();
    Q_EMIT played(name);
}

void ArcadeFX::setOutputDevice(const QAudioDevice &device) {
    for (QSoundEffect *sound : std::as_const(m_sounds))
        sound->setAudioDevice(device);
}

bool ArcadeFX::isLoaded(const QString &name) const {
    const QSoundEffect *sound = m_sounds.value(name);
    return sound && sound->isLoaded();
}
