/*
 * Creates the settings window from QML on demand and keeps it for reuse. The tab to show travels
 * through the user defaults and not as an argument to the window.
 */
#include "settings/SettingsWindowHost.h"

#include "core/UserDefaults.h"
#include "settings/SettingsWindowModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

SettingsWindowHost::SettingsWindowHost(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine) {
}

SettingsWindowHost::~SettingsWindowHost() = default;

SettingsWindowHost *SettingsWindowHost::create(QQmlEngine *engine, QJSEngine *) {
    return new SettingsWindowHost(*engine);
}

bool SettingsWindowHost::open(const QString &tab) {
    // Stored before the window is made or presented, since the window takes its tab from the
    // defaults.
    if (!tab.isEmpty())
        UserDefaults::setSettingsTab(tab);
    if (!m_window) {
        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/Nalia/SettingsWindow.qml")));
        m_window.reset(component.create());
        // The cast fails both when creation gave nothing and when the root object is not a window.
        if (!window()) {
            qWarning("The settings window could not be made: %s",
                     qUtf8Printable(component.errorString()));
            // Dropping the object lets the next call try again from the start.
            m_window.reset();
            return false;
        }
    }
    // Called by name, so the root of the QML file must keep a function "present" without
    // parameters.
    QMetaObject::invokeMethod(m_window.get(), "present");
    return true;
}

QQuickWindow *SettingsWindowHost::window() const {
    return qobject_cast<QQuickWindow *>(m_window.get());
}
