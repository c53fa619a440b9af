#pragma once

#include "core/NaliaSettings.h"

#include <QtQml/qqml.h>

// Hands QML the program's settings object (owned by C++) as the singleton NaliaSettings.
struct NaliaSettingsForeign {
    Q_GADGET
    QML_FOREIGN(NaliaSettings)
    QML_NAMED_ELEMENT(NaliaSettings)
    QML_SINGLETON

public:
    static NaliaSettings *create(QQmlEngine *, QJSEngine *);
};
