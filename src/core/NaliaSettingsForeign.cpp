/*
 * Lends the program's settings object to QML without letting the engine delete it.
 */
#include "core/NaliaSettingsForeign.h"

#include <QQmlEngine>

NaliaSettings *NaliaSettingsForeign::create(QQmlEngine *, QJSEngine *) {
    NaliaSettings *settings = &NaliaSettings::shared();
    QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    return settings;
}
