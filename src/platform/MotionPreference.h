#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

// Whether the desktop asks applications to cut their animations, and when that changes.
//
// Sources, first that answers: NALIA_REDUCE_MOTION ("1" forces reduced motion, "0" forces
// full motion, for tests and for users whose desktop says nothing); the settings portal, whose
// GNOME "enable-animations" switch and KDE animation-speed factor (0 means none) both count;
// else GNOME's own setting read through GSettings. Changes of the portal and of GSettings are
// followed. Until the portal answers, GSettings decides; where nothing answers, motion is full.
class MotionPreference : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    static MotionPreference &shared();
    // QML gets the program's instance, which it does not own.
    static MotionPreference *create(QQmlEngine *, QJSEngine *);

    // Reads the environment at once and asks the desktop; the program uses shared().
    explicit MotionPreference(QObject *parent = nullptr);
    ~MotionPreference() override;

    bool reduceMotion() const { return m_reduceMotion; }

Q_SIGNALS:
    void reduceMotionChanged();

private Q_SLOTS:
    void portalSettingChanged(const QDBusMessage &message);

private:
    class GnomeSettings;

    void askPortal();
    void readPortalValue(const QString &group, const QString &key, const QVariant &value);
    void gnomeAnimationsChanged(bool enabled);
    void update();

    std::unique_ptr<GnomeSettings> m_gnome;
    std::optional<bool> m_forced;
    std::optional<bool> m_portalAnimations;
    std::optional<double> m_portalKdeFactor;
    std::optional<bool> m_gnomeAnimations;
    bool m_reduceMotion = false;
};
