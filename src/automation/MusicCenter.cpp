/*
 * Keeps one published picture of what is playing, fed from two sources: looped studio clips played
 * in this process and the desktop's own players. Studio starts show their titles at once, wait for
 * the rendered WAV and then replace the clip player; desktop changes are sent as actions and read
 * back into the same fields. Nearly all of this is asynchronous, so coroutines check after waiting
 * that the object still exists, and a request counter cancels studio starts that were overtaken.
 * The equaliser is computed from the clock, not from the sound.
 */
#include "automation/MusicCenter.h"

#include "automation/AppleMusicPlayback.h"
#include "automation/MacControl.h"
#include "automation/MusicActions.h"
#include "automation/MusicRequest.h"
#include "automation/StudioSynthesizer.h"
#include "automation/StudioTrack.h"
#include "platform/ClipPlayer.h"
#include "platform/DesktopOpener.h"
#include "platform/PlatformWords.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDateTime>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

const QString studioSource = QStringLiteral("Nalia Studio");
const QString appleMusicSource = PlatformWords::said(QStringLiteral("Apple Music"));
const QString separator = QStringLiteral("|||");
// Multiplies the chosen volume while ducked: 0.65 becomes 0.143.
constexpr float duckFactor = 0.22f;
constexpr int duckFadeMs = 250;
constexpr int eqIntervalMs = 140;
constexpr qreal eqRestLevel = 0.16;
// Seconds from the Unix epoch to 1 January 2001, the equaliser's time origin.
constexpr double eqEpochOffset = 978307200.0;

// The promise sits in a shared pointer because QPromise cannot be copied and the worker must keep
// it after this function has returned. The track is captured by copy for the same reason: the
// worker must not depend on the caller's reference.
QFuture<QByteArray> renderInBackground(const StudioTrack &track) {
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, track] {
        promise->addResult(StudioSynthesizer::synthesizeStudioLoop(track));
        promise->finish();
    });
    return future;
}

} // namespace

MusicCenter::MusicCenter(QObject *parent)
    : QObject(parent) {
    m_eqTimer.setInterval(eqIntervalMs);
    connect(&m_eqTimer, &QTimer::timeout, this, &MusicCenter::animateEQ);
    // Started without waiting, so construction does not block. The default studio titles stand
    // until a desktop player reports that it is playing.
    syncExternalNowPlaying();
}

MusicCenter::~MusicCenter() = default;

QVariantList MusicCenter::studioTracks() const {
    QVariantList rows;
    for (const StudioTrack &track : StudioTrack::all()) {
        rows.append(QVariantMap{{"title", track.title},
                                {"artist", track.artist},
                                {"genre", track.genre},
                                {"icon", track.icon}});
    }
    return rows;
}

// Takes effect at once, where ducking fades. The value is stored as given, without a range check.
void MusicCenter::setVolume(float volume) {
    if (volume != m_volume) {
        m_volume = volume;
        Q_EMIT volumeChanged();
    }
    if (m_audioPlayer)
        m_audioPlayer->setVolume(playerVolume());
}

// Ducking never alters m_volume itself, so ending it restores exactly the user's level, even if
// that was changed while ducked.
float MusicCenter::playerVolume() const {
    return m_isDucked ? m_volume * duckFactor : m_volume;
}

// Playing again starts the current loop afresh through a new player; the paused one is not
// resumed.
void MusicCenter::togglePlayPause() {
    if (m_isPlaying)
        pause();
    else
        playStudioTrack(m_currentStudioIndex);
}

void MusicCenter::playStudioTrack(int index) {
    // The task is dropped on purpose: a QCoro task starts running at the call and goes on without
    // being awaited.
    startStudioTrack(index);
}

QCoro::Task<> MusicCenter::startStudioTrack(int index) {
    const auto count = int(StudioTrack::all().size());
    // The second addition handles negative indexes, because % keeps the sign in C++. With 4
    // tracks, -1 gives (-1 + 4) % 4 = 3, and 4 gives 0.
    const int wrapped = ((index % count) + count) % count;
    const StudioTrack &track = StudioTrack::all()[wrapped];
    if (m_currentStudioIndex != wrapped) {
        m_currentStudioIndex = wrapped;
        Q_EMIT currentStudioIndexChanged();
    }
    showTrack(track.title, track.artist, studioSource + QStringLiteral(" • ") + track.genre);

    // Taken before the wait and compared after it. If two starts overlap, only the later one still
    // matches the counter and gets to play.
    const quint64 request = ++m_studioRequest;
    QPointer<MusicCenter> self(this);
    const QByteArray wav = co_await studioWAV(wrapped);
    // The pointer must be tested first, as the counter is a member of the object that may be gone.
    if (!self || request != m_studioRequest)
        co_return;

    // The old loop is stopped only now, so it keeps sounding while the new one is rendered.
    if (m_audioPlayer)
        m_audioPlayer->stop();
    auto player = std::make_unique<ClipPlayer>();
    if (!player->load(wav)) {
        setPlaying(false);
        co_return;
    }
    player->setLooping(true);
    player->setVolume(playerVolume());
    player->play();
    m_audioPlayer = std::move(player);
    setPlaying(true);
    startEQTimer();
}

QCoro::Task<QByteArray> MusicCenter::studioWAV(int index) {
    const StudioTrack &track = StudioTrack::all()[index];
    auto cached = m_cachedStudioWAVs.constFind(track.id);
    // The future is cached before it has finished, so a second start during rendering waits for
    // the same work instead of rendering the loop twice.
    if (cached == m_cachedStudioWAVs.constEnd())
        cached = m_cachedStudioWAVs.insert(track.id, renderInBackground(track));
    // A copy is awaited because the iterator may become invalid during the wait, when another loop
    // is inserted or the centre is destroyed.
    const QFuture<QByteArray> wav = *cached;
    co_return co_await wav;
}

void MusicCenter::pause() {
    // Cancels a start that is still waiting for its WAV; otherwise the loop would begin to play
    // after the pause.
    ++m_studioRequest;
    if (m_audioPlayer && m_audioPlayer->isPlaying())
        m_audioPlayer->pause();
    // Not awaited: the published state changes at once, whatever the players answer.
    MacControl::run(MusicActions::pauseAll());
    setPlaying(false);
    stopEQTimer();
}

// The neighbouring index is passed on unchecked because startStudioTrack() wraps it: after the
// last loop comes the first.
void MusicCenter::nextTrack() {
    if (m_sourceName.startsWith(studioSource) || m_audioPlayer)
        playStudioTrack(m_currentStudioIndex + 1);
    else
        skipExternal(true);
}

void MusicCenter::previousTrack() {
    if (m_sourceName.startsWith(studioSource) || m_audioPlayer)
        playStudioTrack(m_currentStudioIndex - 1);
    else
        skipExternal(false);
}

QCoro::Task<> MusicCenter::skipExternal(bool forward) {
    QPointer<MusicCenter> self(this);
    co_await MacControl::run(MusicActions::skip(forward));
    // Give the player a moment to load the new track before asking for its title.
    co_await QCoro::sleepFor(400ms);
    if (self)
        co_await syncExternalNowPlaying();
}

// With no player yet, the flag is simply remembered, and the next loop starts at the lowered
// volume through playerVolume().
void MusicCenter::setDucked(bool ducked) {
    m_isDucked = ducked;
    if (m_audioPlayer)
        m_audioPlayer->fadeVolume(playerVolume(), duckFadeMs);
}

void MusicCenter::stopStudioLoop() {
    // A prefix test, because the source reads "Nalia Studio • " and the genre once a loop was
    // started, but plain "Nalia Studio" before that.
    if (m_sourceName.startsWith(studioSource) && m_isPlaying)
        pause();
}

void MusicCenter::togglePlayPauseSmart() {
    if (m_sourceName != appleMusicSource) {
        togglePlayPause();
        return;
    }
    // The object is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while captures would die with the temporary lambda at its first suspension.
    [](QPointer<MusicCenter> self) -> QCoro::Task<> {
        co_await MacControl::tell(MusicActions::playPause());
        if (self)
            co_await self->refreshFromAppleMusic();
    }(this);
}

QCoro::Task<> MusicCenter::syncExternalNowPlaying() {
    QPointer<MusicCenter> self(this);
    const DesktopOutcome answer = co_await MacControl::run(MusicActions::nowPlaying());
    const QStringList parts = answer.output.value_or(QString()).split(separator);
    // "Music|||Song|||Artist" gives three parts. An error or an empty answer gives one, and the
    // fields stay as they are.
    if (!self || parts.size() < 3)
        co_return;
    showTrack(parts[1], parts[2], parts[0] == QLatin1String("Music") ? appleMusicSource : parts[0]);
    setPlaying(true);
    startEQTimer();
}

QCoro::Task<> MusicCenter::refreshFromAppleMusic() {
    QPointer<MusicCenter> self(this);
    const MacActionResult answer = co_await MacControl::tell(MusicActions::state());
    if (!self || !answer.ok)
        co_return;
    const QStringList parts = answer.text.split(separator);
    if (parts.size() < 3)
        co_return;
    showTrack(parts[1], parts[2], appleMusicSource);
    setPlaying(parts[0] == QLatin1String("playing"));
}

QCoro::Task<MacActionResult> MusicCenter::playRequestedMusic(const QString &query) {
    // The query is a reference and is read only here, before the first suspension; everything
    // later uses the parsed request.
    const MusicRequest request = MusicRequest::parse(query);
    switch (request.route) {
    case MusicRequest::Route::Studio:
        co_return MacActionResult{playStudioForRequest(request.studioIndex, request.genre), true};
    case MusicRequest::Route::YouTube:
        showTrack(MusicRequest::capitalizedWords(request.text),
                  QStringLiteral("YouTube Music Stream"), QStringLiteral("YouTube Music"));
        if (!co_await DesktopOpener::openUrl(request.page))
            co_return MacActionResult{QStringLiteral("Couldn't open '") + request.text +
                                      QStringLiteral("' in YouTube Music.")};
        co_return MacActionResult{QStringLiteral("Opened '") + request.text +
                                      QStringLiteral("' in YouTube Music."),
                                  true};
    case MusicRequest::Route::Library:
        break;
    }
    co_return co_await AppleMusicPlayback::playMusic(request.text, QString(), QStringLiteral("any"),
                                                     this);
}

QString MusicCenter::playStudioForRequest(int index, const QString &genre) {
    // Runs up to the first wait before returning, so m_trackTitle already names the new loop when
    // the sentence below is built.
    playStudioTrack(index);
    const QString named = genre.isEmpty() ? QString() : QStringLiteral(" (") + genre + ')';
    return QStringLiteral("Playing '") + m_trackTitle + QLatin1Char('\'') + named +
           QStringLiteral(" in Nalia Studio.");
}

// Signals go out only for real changes, and one by one: a handler of trackTitleChanged can still
// see the previous artist and source.
void MusicCenter::showTrack(const QString &title, const QString &artist, const QString &source) {
    if (title != m_trackTitle) {
        m_trackTitle = title;
        Q_EMIT trackTitleChanged();
    }
    if (artist != m_artistName) {
        m_artistName = artist;
        Q_EMIT artistNameChanged();
    }
    if (source != m_sourceName) {
        m_sourceName = source;
        Q_EMIT sourceNameChanged();
    }
}

// Touches neither the clip player nor the equaliser timer.
void MusicCenter::showAsPlaying(const QString &title, const QString &artist) {
    showTrack(title, artist, QStringLiteral("Nalia Studio"));
    setPlaying(true);
}

void MusicCenter::setPlaying(bool playing) {
    if (playing != m_isPlaying) {
        m_isPlaying = playing;
        Q_EMIT isPlayingChanged();
    }
}

void MusicCenter::startEQTimer() {
    m_eqTimer.start();
}

void MusicCenter::stopEQTimer() {
    m_eqTimer.stop();
    // The length must stay 7, since animateEQ() writes to seven positions without checking.
    m_eqLevels = QList<qreal>(7, eqRestLevel);
    Q_EMIT eqLevelsChanged();
}

void MusicCenter::animateEQ() {
    // The timer may run on while playback is halted; the bars then hold their last levels.
    if (!m_isPlaying)
        return;
    const double t = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - eqEpochOffset;
    // Each bar swings at its own speed, from 3.2 to 6.5 radians per second, and with a shifted
    // phase, so they do not move together. The levels lie between 0.22 and 0.90.
    for (int i = 0; i < 7; ++i)
        m_eqLevels[i] = std::abs(std::sin(t * (3.2 + 0.55 * i) + 0.9 * i)) * 0.68 + 0.22;
    Q_EMIT eqLevelsChanged();
}
