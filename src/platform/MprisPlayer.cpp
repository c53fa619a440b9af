/*
 * Drives media players over the session bus with coroutines that suspend until a reply or an error
 * arrives. Commands go through call() and reads through property(), which turn a failed exchange
 * into false or an empty optional, so callers need not look at bus errors. An object holds only a
 * bus name; playback state and volume are fetched anew on each request. find() joins the listing
 * from services() with the selection in choose().
 */
#include "platform/MprisPlayer.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString servicePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr int callTimeoutMs = 5000;

// Awaiting the call yields a message for a failure or timeout too, so callers must check its type
// before using the arguments.
QCoro::Task<QDBusMessage> send(const QDBusMessage &message) {
    co_return co_await QDBusConnection::sessionBus().asyncCall(message, callTimeoutMs);
}

// "org.mpris.MediaPlayer2.spotify.instance42" is named "spotify".
QString playerName(const QString &service) {
    return service.mid(servicePrefix.size()).section(QLatin1Char('.'), 0, 0);
}

// QtDBus delivers a nested map as a still encoded QDBusArgument, which toMap() cannot read; an
// already decoded map takes the second path.
QVariantMap toMap(const QVariant &value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// The artist field is a list: "A" and "B" become "A, B", and a missing field becomes an empty
// text.
QString artistText(const QVariant &value) {
    const QStringList artists = value.canConvert<QDBusArgument>()
                                    ? qdbus_cast<QStringList>(value.value<QDBusArgument>())
                                    : value.toStringList();
    return artists.join(QStringLiteral(", "));
}

} // namespace

MprisPlayer::MprisPlayer(QString service)
    : m_service(std::move(service)) {
}

QCoro::Task<QStringList> MprisPlayer::services() {
    const QDBusMessage reply = co_await send(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    QStringList players;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        for (const QString &name : reply.arguments().first().toStringList()) {
            if (name.startsWith(servicePrefix))
                players.append(name);
        }
    }
    // The bus promises no order, so sorting keeps the fallback to the first player in choose()
    // stable.
    players.sort();
    co_return players;
}

QCoro::Task<std::optional<MprisPlayer>> MprisPlayer::find(const QString &application) {
    co_return co_await choose(co_await services(), application);
}

// The parameters are taken by value because the coroutine uses them after suspending, when a
// caller's temporaries may be gone.
QCoro::Task<std::optional<MprisPlayer>> MprisPlayer::choose(QStringList players,
                                                            QString application) {
    if (players.isEmpty())
        co_return std::nullopt;
    // Names are compared before any player is contacted, so a paused player with the right name
    // wins over another that is playing. "Spotify" matches
    // "org.mpris.MediaPlayer2.spotify.instance42".
    for (const QString &service : players) {
        if (playerName(service).compare(application, Qt::CaseInsensitive) == 0)
            co_return MprisPlayer(service);
    }
    // Players are asked one after another, so each one that stays silent can hold up the choice
    // for the full call timeout.
    for (const QString &service : players) {
        const MprisPlayer candidate(service);
        const auto state = co_await candidate.state();
        if (state && state->isPlaying())
            co_return candidate;
    }
    // The check for an empty list above makes first() valid here.
    co_return MprisPlayer(players.first());
}

// Like the other commands, this is a plain function that passes on the task of call(), whose
// by-value parameters live on in the coroutine's own frame.
QCoro::Task<bool> MprisPlayer::playPause() const {
    return call(QStringLiteral("PlayPause"));
}

QCoro::Task<bool> MprisPlayer::play() const {
    return call(QStringLiteral("Play"));
}

QCoro::Task<bool> MprisPlayer::pause() const {
    return call(QStringLiteral("Pause"));
}

QCoro::Task<bool> MprisPlayer::stop() const {
    return call(QStringLiteral("Stop"));
}

QCoro::Task<bool> MprisPlayer::next() const {
    return call(QStringLiteral("Next"));
}

QCoro::Task<bool> MprisPlayer::previous() const {
    return call(QStringLiteral("Previous"));
}

QCoro::Task<bool> MprisPlayer::openUri(const QString &uri) const {
    return call(QStringLiteral("OpenUri"), {uri});
}

// The object must outlive the task, since the second property() call uses it after the first wait.
// Only a missing status gives nothing; missing metadata leaves the texts empty and the length 0.
QCoro::Task<std::optional<MprisPlayer::State>> MprisPlayer::state() const {
    const auto status = co_await property(QStringLiteral("PlaybackStatus"));
    if (!status)
        co_return std::nullopt;
    const auto metadata = co_await property(QStringLiteral("Metadata"));
    const QVariantMap fields = metadata ? toMap(*metadata) : QVariantMap();
    co_return State{status->toString(), fields.value(QStringLiteral("xesam:title")).toString(),
                    artistText(fields.value(QStringLiteral("xesam:artist"))),
                    fields.value(QStringLiteral("mpris:length")).toLongLong(),
                    fields.value(QStringLiteral("xesam:album")).toString()};
}

QCoro::Task<std::optional<double>> MprisPlayer::volume() const {
    const auto value = co_await property(QStringLiteral("Volume"));
    bool isNumber = false;
    // Without an answer isNumber stays false and the 0.0 is dropped, so a player that is really at
    // volume 0 can be told from one without a volume.
    const double volume = value ? value->toDouble(&isNumber) : 0.0;
    co_return isNumber ? std::optional(volume) : std::nullopt;
}

QCoro::Task<bool> MprisPlayer::setVolume(double volume) const {
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_service, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"));
    // Set expects its value as a D-Bus variant; a bare double would go out with the wrong
    // signature.
    message.setArguments(
        {playerInterface, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(volume))});
    const QDBusMessage reply = co_await send(message);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<bool> MprisPlayer::call(QString method, QVariantList arguments) const {
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, objectPath, playerInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = co_await send(message);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<std::optional<QVariant>> MprisPlayer::property(QString name) const {
    QDBusMessage message = QDBusMessage::createMethodCall(
        m_service, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    message.setArguments({playerInterface, name});
    const QDBusMessage reply = co_await send(message);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    // Get returns its value inside one variant, which is taken off here.
    co_return reply.arguments().first().value<QDBusVariant>().variant();
}
