#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class NaliaController;
Q_MOC_INCLUDE("controller/NaliaController.h")

// What every view-model over the controller shares: the one way it gets the controller. A view
// makes its view-model in QML and hands it the controller as a required property; C++ (a test,
// say) passes the controller it owns to the view-model's constructor. Until the controller
// arrives the view-model reads as empty; when it does, the view-model starts watching it and
// announces every property as changed, as bindings may have read the empty values.
class ControllerViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(NaliaController *controller READ controller WRITE setController NOTIFY
                   controllerChanged REQUIRED)

public:
    NaliaController *controller() const { return m_controller; }
    // Takes the first controller given and keeps it: the watches it starts belong to it. A
    // second one is refused with a warning.
    void setController(NaliaController *controller);

Q_SIGNALS:
    void controllerChanged();

protected:
    explicit ControllerViewModel(QObject *parent);
    // Starts watching the controller; called once, when it arrives. Nothing to watch by default.
    virtual void bind(NaliaController &controller);

private:
    void announceAllProperties();

    NaliaController *m_controller = nullptr;
};
