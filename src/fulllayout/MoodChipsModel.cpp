#include "fulllayout/MoodChipsModel.h"

#include "controller/NaliaController.h"

#include <QColor>

namespace {

QString moodSymbol(NaliaEmotion emotion) {
    switch (emotion) {
    case NaliaEmotion::confident:
        return QStringLiteral("sparkles");
    case NaliaEmotion::happy:
        return QStringLiteral("sun.max.fill");
    case NaliaEmotion::flirty:
        return QStringLiteral("heart.fill");
    case NaliaEmotion::curious:
        return QStringLiteral("eyes");
    case NaliaEmotion::sassy:
        return QStringLiteral("flame.fill");
    case NaliaEmotion::thoughtful:
        return QStringLiteral("moon.stars.fill");
    case NaliaEmotion::excited:
        break;
    }
    return QStringLiteral("bolt.fill");
}

} // namespace

MoodChipsModel::MoodChipsModel(QObject *parent)
    : ControllerViewModel(parent) {
}

MoodChipsModel::MoodChipsModel(NaliaController &controller, QObject *parent)
    : MoodChipsModel(parent) {
    setController(&controller);
}

void MoodChipsModel::bind(NaliaController &controller) {
    connect(&controller, &NaliaController::currentEmotionChanged, this,
            &MoodChipsModel::chipsChanged);
}

QVariantList MoodChipsModel::chips() const {
    if (!controller())
        return {};
    QVariantList rows;
    for (const NaliaEmotion emotion : allNaliaEmotions())
        rows.append(
            QVariantMap{{QStringLiteral("symbol"), moodSymbol(emotion)},
                        {QStringLiteral("name"), rawValue(emotion)},
                        {QStringLiteral("color"), accentColor(emotion)},
                        {QStringLiteral("selected"), emotion == controller()->currentEmotion()}});
    return rows;
}

void MoodChipsModel::choose(int index) {
    const QList<NaliaEmotion> &all = allNaliaEmotions();
    if (index >= 0 && index < all.size())
        controller()->setCurrentEmotion(all.at(index));
}
