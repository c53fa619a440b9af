#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>

// One QML component of the Nalia module, made for a test: an item is placed in a window of its
// own (offscreen, or on the test display for suites that need one), a window is used as it is.
// Items are found by objectName anywhere below the root.
//
//   QmlFixture view(QUrl("qrc:/Nalia/SymbolIcon.qml"), {{"symbol", "xmark"}});
//   ASSERT_TRUE(view.ok()) << view.errors();
//   auto *label = view.find<QQuickItem>("title");
class QmlFixture {
public:
    // A component by its URL (qrc:/Nalia/<Name>.qml), with initial (also required) properties.
    explicit QmlFixture(const QUrl &url, const QVariantMap &properties = {},
                        const QSize &size = {});
    // A component from QML text; it may import Nalia.
    static std::unique_ptr<QmlFixture>
    fromSource(const QByteArray &qml, const QVariantMap &properties = {}, const QSize &size = {});
    ~QmlFixture();

    bool ok() const { return m_root != nullptr; }
    // What went wrong while loading, for the failure message.
    QString errors() const { return m_errors; }

    QQmlEngine &engine() { return m_engine; }
    QObject *root() const { return m_root; }
    QQuickWindow *window() const { return m_window; }

    // The first object of that objectName below `root` (itself included), along the object
    // and the item trees; a window is searched from its content.
    static QObject *findIn(QObject *root, const QString &objectName);
    // The switches, buttons, pickers, fields and sliders below `root` (itself included) drawn by
    // the desktop's style rather than by the app's own controls: the names of their types.
    static QStringList stockControls(QQuickItem *root);
    // The first object of that objectName below the root (the root itself included).
    QObject *findObject(const QString &objectName) const;
    template <typename T = QQuickItem>
    T *find(const QString &objectName) const {
        return qobject_cast<T *>(findObject(objectName));
    }

    // Shows the window and waits until it has drawn a frame.
    bool show();
    // The window's pixels, drawn now.
    QImage grab();
    // A left click in the middle of the item.
    void click(QQuickItem *item);

private:
    QmlFixture();
    void create(QQmlComponent &component, const QVariantMap &properties, const QSize &size);

    QQmlEngine m_engine;
    QObject *m_root = nullptr;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QString m_errors;
};
