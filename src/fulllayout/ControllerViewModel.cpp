/*
 * Swaps the controller a view-model works on and gives guarded access to its settings.
 */
#include "fulllayout/ControllerViewModel.h"

#include "core/NaliaController.h"
#include "core/NaliaSettings.h"

void ControllerViewModel::setController(NaliaController *controller) {
    if (controller == m_controller)
        return;
    // Deleting the context cuts the old connections before attach makes new ones; m_controller is
    // already set when attach runs.
    delete m_context;
    m_context = nullptr;
    m_controller = controller;
    if (controller) {
        m_context = new QObject(this);
        attach(*controller, m_context);
    }
    Q_EMIT controllerChanged();
}

NaliaSettingsData ControllerViewModel::settingsData() const {
    return m_controller ? m_controller->settings()->data() : NaliaSettingsData{};
}

void ControllerViewModel::setSetting(const QString &name, const QVariant &value) {
    if (m_controller)
        m_controller->settings()->setField(name, value);
}
