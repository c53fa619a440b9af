#pragma once

#include "automation/MusicCenter.h"

#include <QtQml/qqmlregistration.h>

// Makes the music centre a type the views know by name (the controller's `music`), without
// their making one.
struct MusicCenterForeign {
    Q_GADGET
    QML_FOREIGN(MusicCenter)
    QML_NAMED_ELEMENT(MusicCenter)
    QML_UNCREATABLE("The music centre belongs to the controller")
};
