/*
 * Works out one flag, whether to reduce motion, from several inputs, each held as an optional that
 * is empty while its source has given no usable value. The constructor reads what it can at once
 * and sends asynchronous portal queries; later replies and change signals overwrite one input and
 * call update(), which weighs them all afresh and emits only when the result differs. A value
 * forced by the environment ends construction early, so no desktop source is asked or followed.
 */
#include "platform/MotionPreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QJSEngine>
#include <functional>
#include <gio/gio.h>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeKey = QStringLiteral("enable-animations");
const QString kdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeKey = QStringLiteral("AnimationDurationFactor");
constexpr int portalTimeoutMs = 3000;

// The portal wraps a value in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// KDE's portal hands its configuration entries over as text, others as numbers.
std::optional<double> factorValue(const QVariant &value) {
    // An integer fits neither accepted type and gives nothing, as does text that is no number;
    // "0.5" gives 0.5.
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double factor = value.toString().toDouble(&ok);
    return ok ? std::optional<double>(factor) : std::nullopt;
}

std::optional<bool> forcedByEnvironment() {
    const QByteArray value = qgetenv("NALIA_REDUCE_MOTION");
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

} // namespace

// GNOME's "enable-animations" through GSettings, with its change signal. Absent when the
// schema is not installed (asking GSettings for an unknown schema aborts the process).
class MotionPreference::GnomeSettings {
public:
    // Checks both schema and key before constructing, since reading a key the schema lacks aborts
    // just as an unknown schema does. A null result means this source is absent.
    static std::unique_ptr<GnomeSettings> open(std::function<void(bool)> changed) {
        GSettingsSchemaSource *source = g_settings_schema_source_get_default();
        GSettingsSchema *schema =
            source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
                   : nullptr;
        if (!schema)
            return nullptr;
        const bool hasKey = g_settings_schema_has_key(schema, "enable-animations");
        // The lookup handed us a reference; it is released here, ahead of both returns, because
        // g_settings_new() looks the schema up again by itself.
        g_settings_schema_unref(schema);
        if (!hasKey)
            return nullptr;
        return std::unique_ptr<GnomeSettings>(new GnomeSettings(std::move(changed)));
    }

    ~GnomeSettings() {
        // The handler carries a bare pointer to this object, so it is cut off before our reference
        // to the settings goes; others may still hold that GObject.
        g_signal_handler_disconnect(m_settings, m_handler);
        g_object_unref(m_settings);
    }

    bool animationsEnabled() const {
        return g_settings_get_boolean(m_settings, "enable-animations");
    }

private:
    explicit GnomeSettings(std::function<void(bool)> changed)
        : m_settings(g_settings_new("org.gnome.desktop.interface"))
        , m_changed(std::move(changed)) {
        // The part after "::" limits the signal to this one key.
        m_handler = g_signal_connect(m_settings, "changed::enable-animations",
                                     G_CALLBACK(&GnomeSettings::onChanged), this);
    }

    static void onChanged(GSettings *, gchar *, gpointer self) {
        auto *settings = static_cast<GnomeSettings *>(self);
        settings->m_changed(settings->animationsEnabled());
    }

    GSettings *m_settings;
    std::function<void(bool)> m_changed;
    gulong m_handler = 0;
};

MotionPreference &MotionPreference::shared() {
    static MotionPreference preference;
    return preference;
}

MotionPreference *MotionPreference::create(QQmlEngine *, QJSEngine *) {
    // Without this the QML engine could claim the object and delete a static that was never
    // allocated on the heap.
    QJSEngine::setObjectOwnership(&shared(), QJSEngine::CppOwnership);
    return &shared();
}

MotionPreference::MotionPreference(QObject *parent)
    : QObject(parent)
    , m_forced(forcedByEnvironment()) {
    if (m_forced) {
        update();
        return;
    }
    m_gnome = GnomeSettings::open([this](bool enabled) { gnomeAnimationsChanged(enabled); });
    // This read comes after open() has connected the handler: GSettings promises change signals
    // only for a key that was read while a handler was connected.
    if (m_gnome)
        m_gnomeAnimations = m_gnome->animationsEnabled();
    // The empty service name accepts the signal from whichever bus name sends it. Subscribing
    // before askPortal() means a change made while the queries are under way is not missed.
    QDBusConnection::sessionBus().connect(QString(), portalPath, portalSettings,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(portalSettingChanged(QDBusMessage)));
    askPortal();
    // The portal replies arrive later through the event loop, so this first result rests on
    // GSettings alone.
    update();
}

MotionPreference::~MotionPreference() = default;

void MotionPreference::askPortal() {
    for (const auto &[group, key] :
         {std::pair{gnomeGroup, gnomeKey}, std::pair{kdeGroup, kdeKey}}) {
        auto call = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings,
                                                   QStringLiteral("Read"));
        call << group << key;
        // Parented to this object, so a query still pending at destruction goes with it.
        auto *watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, portalTimeoutMs), this);
        // Named copies: clang 14 cannot capture structured bindings.
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, group = group, key = key](QDBusPendingCallWatcher *finished) {
                    // Deferred, because the watcher is still emitting the signal that runs this
                    // code.
                    finished->deleteLater();
                    const QDBusMessage reply = finished->reply();
                    // An error reply, such as a timeout or an unknown key, leaves the input as it
                    // was, so the other sources keep deciding.
                    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                        readPortalValue(group, key, reply.arguments().constFirst());
                });
    }
}

// The signal carries the group, the key and the value; QtDBus hands over a variant argument
// only to a slot that takes the whole message.
void MotionPreference::portalSettingChanged(const QDBusMessage &message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 3)
        readPortalValue(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

// Values of the wrong type are ignored rather than guessed at.
void MotionPreference::readPortalValue(const QString &group, const QString &key,
                                       const QVariant &value) {
    const QVariant plain = unwrap(value);
    // The two keys treat a bad type differently: a GNOME value that is not a bool falls through to
    // the return and keeps the last good one, while an unusable KDE value empties the factor.
    if (group == gnomeGroup && key == gnomeKey && plain.typeId() == QMetaType::Bool)
        m_portalAnimations = plain.toBool();
    else if (group == kdeGroup && key == kdeKey)
        m_portalKdeFactor = factorValue(plain);
    else
        return;
    update();
}

void MotionPreference::gnomeAnimationsChanged(bool enabled) {
    m_gnomeAnimations = enabled;
    update();
}

void MotionPreference::update() {
    // An empty optional equals neither false nor 0.0, so a silent source never asks for reduction.
    // With portal animations true and a KDE factor of 0.0 the result is true; with only a factor
    // of 0.5 it is false, even if GSettings has animations off.
    bool reduce = false;
    if (m_forced)
        reduce = *m_forced;
    else if (m_portalAnimations || m_portalKdeFactor)
        reduce = m_portalAnimations == false || m_portalKdeFactor == 0.0;
    else
        reduce = m_gnomeAnimations == false;
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
}
