/*
 * Hands a view-model its controller once and then makes its listeners read everything again. The
 * pointer is stored and bind has run before the properties are announced, so listeners read from a
 * bound model.
 */
#include "controller/ControllerViewModel.h"

#include "controller/NaliaController.h"

#include <QMetaProperty>
#include <QSet>

ControllerViewModel::ControllerViewModel(QObject *parent)
    : QObject(parent) {
}

void ControllerViewModel::bind(NaliaController &) {
}

void ControllerViewModel::setController(NaliaController *controller) {
    // Null and the same controller again are ignored silently; a different one draws the warning
    // below.
    if (controller == m_controller || !controller)
        return;
    if (m_controller) {
        qWarning("A view-model keeps the controller it was given first.");
        return;
    }
    m_controller = controller;
    bind(*controller);
    announceAllProperties();
}

void ControllerViewModel::announceAllProperties() {
    const QMetaObject *meta = metaObject();
    QSet<int> announced;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaMethod notify = meta->property(i).notifySignal();
        // Signals with parameters are passed over, as no value is supplied here, and one shared by
        // several properties is sent once.
        if (notify.isValid() && notify.parameterCount() == 0 &&
            !announced.contains(notify.methodIndex())) {
            announced.insert(notify.methodIndex());
            notify.invoke(this, Qt::DirectConnection);
        }
    }
}
