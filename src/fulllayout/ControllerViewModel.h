#pragma once

#include "core/NaliaSettingsData.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class NaliaController;
Q_MOC_INCLUDE("core/NaliaController.h")

// The base of the dock's and the settings panel's view-models: each works on the controller it
// is given (the views pass the program's one). What a view-model connects in `attach` is cut
// when it is given another controller or none.
class ControllerViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(
        NaliaController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    using QObject::QObject;

    NaliaController *controller() const { return m_controller; }
    void setController(NaliaController *controller);

Q_SIGNALS:
    void controllerChanged();

protected:
    // Connects to the new controller and its services, with `context` as the receiver's
    // context so that the connections end with it.
    virtual void attach(NaliaController &controller, QObject *context) = 0;

    // The controller's settings record; the defaults while there is no controller.
    NaliaSettingsData settingsData() const;
    // Writes one field of the record (which saves it); nothing without a controller.
    void setSetting(const QString &name, const QVariant &value);

private:
    QPointer<NaliaController> m_controller;
    QObject *m_context = nullptr;
};
