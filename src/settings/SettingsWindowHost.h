#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

// The settings window of a QML engine: made the first time it is asked for, then shown again
// (closing only hides it). Menus, the sidebar and the main window open it through here.
class SettingsWindowHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SettingsWindowHost(QQmlEngine &engine, QObject *parent = nullptr);
    ~SettingsWindowHost() override;
    static SettingsWindowHost *create(QQmlEngine *engine, QJSEngine *);

    // Shows the window in front: on `tab` when one is given (it is stored as the tab to show),
    // else on the tab stored now. False when the window could not be made.
    Q_INVOKABLE bool open(const QString &tab = QString());

    // The window, once made.
    QQuickWindow *window() const;

private:
    QQmlEngine &m_engine;
    std::unique_ptr<QObject> m_window;
};
