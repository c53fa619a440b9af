/*
 * Loads a QML component into an engine of the fixture's own and puts the result in a window, so
 * that a test can search it, draw it and click on it. Loading by URL and loading from text both
 * end in create(), which sets the root and, for an item or a window, the window that show(),
 * grab() and click() work on. A failed load leaves the root null and the error text stored, so a
 * test checks ok() before it goes on. The two static searches need no fixture and take any tree.
 */
#include "QmlFixture.h"

#include <QQmlComponent>
#include <QTest>
#include <QtMath>

QObject *QmlFixture::findIn(QObject *object, const QString &objectName) {
    if (!object)
        return nullptr;
    if (object->objectName() == objectName)
        return object;
    // Items made by repeaters and views are visual children without being object children,
    // and a window keeps its items under its content item: look along both trees.
    if (auto *found = object->findChild<QObject *>(objectName))
        return found;
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            if (QObject *found = findIn(child, objectName))
                return found;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(object))
        return findIn(window->contentItem(), objectName);
    return nullptr;
}

QStringList QmlFixture::stockControls(QQuickItem *root) {
    static const char *const controls[] = {"QQuickSwitch",    "QQuickButton",   "QQuickComboBox",
                                           "QQuickTextField", "QQuickTextArea", "QQuickSlider"};
    QStringList stock;
    // The engine adds a suffix to the class names of types written in QML, so a prefix is
    // compared. The walk up the base types still recognises one of the app's controls when an
    // instance has a generated type of its own.
    const auto ownControl = [](const QMetaObject *type) {
        for (; type; type = type->superClass()) {
            if (QByteArray(type->className()).startsWith("Nalia"))
                return true;
        }
        return false;
    };
    for (const char *control : controls) {
        if (root->inherits(control) && !ownControl(root->metaObject()))
            stock.append(QString::fromLatin1(root->metaObject()->className()) + " " +
                         root->objectName());
    }
    // Children are searched even below one of the app's own controls, so a stock button nested
    // inside one is still listed.
    for (QQuickItem *child : root->childItems())
        stock += stockControls(child);
    return stock;
}

QmlFixture::QmlFixture() {
    // The module's qmldir lies at qrc:/Nalia/.
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

QmlFixture::QmlFixture(const QUrl &url, const QVariantMap &properties, const QSize &size)
    : QmlFixture() {
    QQmlComponent component(&m_engine, url);
    create(component, properties, size);
}

std::unique_ptr<QmlFixture>
QmlFixture::fromSource(const QByteArray &qml, const QVariantMap &properties, const QSize &size) {
    // The default constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<QmlFixture> fixture(new QmlFixture);
    QQmlComponent component(&fixture->m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    fixture->create(component, properties, size);
    return fixture;
}

// The engine is declared before m_ownWindow, so it is destroyed last, after everything it made.
QmlFixture::~QmlFixture() {
    // The root goes before the window that shows it.
    delete m_root;
}

void QmlFixture::create(QQmlComponent &component, const QVariantMap &properties,
                        const QSize &size) {
    // Qt 6.4 crashes when a component that failed to load is asked for an object.
    QObject *object =
        component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    if (!object) {
        m_errors = component.errorString();
        return;
    }
    m_root = object;
    if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        m_window = window;
        if (size.isValid())
            window->resize(size);
        return;
    }
    // A root that is neither window nor item still counts as loaded, but has no window: show()
    // then returns false and grab() a null image.
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item)
        return;
    m_ownWindow = std::make_unique<QQuickWindow>();
    m_window = m_ownWindow.get();
    // This sets the visual parent only, not the owner, which is why the destructor deletes the
    // root itself.
    item->setParentItem(m_window->contentItem());
    // Without a valid size the item gets its implicit one, rounded up and at least 1: 120.2 by 0
    // becomes 121 by 1.
    const QSize itemSize = size.isValid() ? size
                                          : QSize(qMax(1, qCeil(item->implicitWidth())),
                                                  qMax(1, qCeil(item->implicitHeight())));
    item->setSize(itemSize);
    m_window->resize(itemSize);
}

QObject *QmlFixture::findObject(const QString &objectName) const {
    return findIn(m_root, objectName);
}

bool QmlFixture::show() {
    if (!m_window)
        return false;
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window);
}

QImage QmlFixture::grab() {
    return m_window ? m_window->grabWindow() : QImage();
}

void QmlFixture::click(QQuickItem *item) {
    if (!item || !m_window)
        return;
    // Scene coordinates are the window's own: a 40 by 20 item at (10, 10) is clicked at (30, 20).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}
