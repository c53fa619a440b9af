#pragma once

#include "ai/NaliaAIClient.h"

#include <QtQml/qqmlregistration.h>

// Makes the AI client a type the views know by name (the controller's `ai`, the credential
// sheet's `client`), without their making one.
struct AIClientForeign {
    Q_GADGET
    QML_FOREIGN(NaliaAIClient)
    QML_NAMED_ELEMENT(NaliaAIClient)
    QML_UNCREATABLE("The AI client belongs to the controller")
};
