/*
 * Answers media player calls on the session bus and writes each one to a list, so a test can see
 * which commands arrived and in what order. Only Play and Pause also change the reported status.
 */
#include "FakeMprisPlayer.h"

#include <QDBusConnection>

FakeMprisPlayer::FakeMprisPlayer(const QString &name, const QString &title, const QString &artist)
    : m_service("org.mpris.MediaPlayer2." + name)
    , m_title(title)
    , m_artist(artist) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name is requested only if the object was registered, and m_registered is true only when
    // both steps succeed.
    m_registered = bus.registerObject("/org/mpris/MediaPlayer2", this,
                                      QDBusConnection::ExportAllSlots |
                                          QDBusConnection::ExportAllProperties) &&
                   bus.registerService(m_service);
}

FakeMprisPlayer::~FakeMprisPlayer() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(m_service);
    bus.unregisterObject("/org/mpris/MediaPlayer2");
}

QVariantMap FakeMprisPlayer::metadata() const {
    // The artist is wrapped in a list because MPRIS defines xesam:artist as a list of strings,
    // even for a single name.
    return {{"xesam:title", m_title}, {"xesam:artist", QStringList{m_artist}}};
}

void FakeMprisPlayer::Play() {
    m_calls << "Play";
    m_status = "Playing";
}

void FakeMprisPlayer::Pause() {
    m_calls << "Pause";
    m_status = "Paused";
}

void FakeMprisPlayer::PlayPause() {
    // The status stays as it was, so a test that needs a change after this call has to use
    // setStatus.
    m_calls << "PlayPause";
}

void FakeMprisPlayer::Stop() {
    m_calls << "Stop";
}

void FakeMprisPlayer::Next() {
    m_calls << "Next";
}

void FakeMprisPlayer::Previous() {
    m_calls << "Previous";
}

void FakeMprisPlayer::OpenUri(const QString &uri) {
    m_calls << "OpenUri " + uri;
}
