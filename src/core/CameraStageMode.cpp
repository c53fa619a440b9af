#include "core/CameraStageMode.h"

#include "core/RawValue.h"

QString rawValue(CameraStageMode mode) {
    switch (mode) {
    case CameraStageMode::closeup:
        return QStringLiteral("Portrait Close-Up");
    case CameraStageMode::wideStage:
        return QStringLiteral("Wide Glamour Stage");
    }
    Q_UNREACHABLE();
}

std::optional<CameraStageMode> cameraStageModeFromRaw(const QString &raw) {
    return enumFromRaw(allCameraStageModes(), raw);
}

const QList<CameraStageMode> &allCameraStageModes() {
    static const QList<CameraStageMode> all = {CameraStageMode::closeup,
                                               CameraStageMode::wideStage};
    return all;
}
