#include "fulllayout/PanelLookModel.h"

#include "controller/NaliaController.h"
#include "core/BackgroundTheme.h"
#include "core/ColorHex.h"
#include "core/NaliaSettings.h"
#include "core/NaliaStore.h"
#include "fulllayout/PanelFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariantMap>

namespace {

const QStringList appearances = {QStringLiteral("system"), QStringLiteral("light"),
                                 QStringLiteral("dark")};

QString swatchSymbol(BackgroundTheme theme) {
    switch (theme) {
    case BackgroundTheme::photo:
        return QStringLiteral("photo");
    case BackgroundTheme::customGradient:
        return QStringLiteral("eyedropper");
    default:
        return {};
    }
}

} // namespace

PanelLookModel::PanelLookModel(QObject *parent)
    : ControllerViewModel(parent) {
}

PanelLookModel::PanelLookModel(NaliaController &controller, QObject *parent)
    : PanelLookModel(parent) {
    setController(&controller);
}

void PanelLookModel::bind(NaliaController &controller) {
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { onSettingsChanged(); });
    onSettingsChanged();
    Q_EMIT themesChanged();
}

void PanelLookModel::onSettingsChanged() {
    const NaliaSettingsData data = controller()->settings()->data();
    const std::pair colours{data.color1, data.color2};
    if (colours != m_swatchColours) {
        m_swatchColours = colours;
        Q_EMIT themesChanged();
    }
    Q_EMIT settingsChanged();
}

QVariantList PanelLookModel::themes() const {
    if (!controller())
        return {};
    const NaliaSettingsData data = controller()->settings()->data();
    const QColor custom1 = colorFromHex(data.color1);
    const QColor custom2 = colorFromHex(data.color2);
    QVariantList rows;
    for (const BackgroundTheme theme : allBackgroundThemes()) {
        const ThemePalette colours = palette(theme, custom1, custom2);
        rows.append(QVariantMap{{"name", rawValue(theme)},
                                {"symbol", swatchSymbol(theme)},
                                {"colors", QVariant::fromValue(colours.base)},
                                {"blobA", colours.blobA},
                                {"blobB", colours.blobB}});
    }
    return rows;
}

int PanelLookModel::selectedTheme() const {
    if (!controller())
        return {};
    return int(allBackgroundThemes().indexOf(controller()->settings()->data().theme));
}

bool PanelLookModel::showsCustomColours() const {
    if (!controller())
        return {};
    return controller()->settings()->data().theme == BackgroundTheme::customGradient;
}

bool PanelLookModel::showsPhotoRow() const {
    if (!controller())
        return {};
    return controller()->settings()->data().theme == BackgroundTheme::photo;
}

QString PanelLookModel::photoLabel() const {
    if (!controller())
        return {};
    const QString path = controller()->settings()->data().photoPath;
    return path.isEmpty() ? QStringLiteral("No photo chosen") : QFileInfo(path).fileName();
}

QColor PanelLookModel::color1() const {
    if (!controller())
        return {};
    return colorFromHex(controller()->settings()->data().color1);
}

void PanelLookModel::setColor1(const QColor &color) {
    controller()->settings()->setField(QStringLiteral("color1"), hexString(color));
}

QColor PanelLookModel::color2() const {
    if (!controller())
        return {};
    return colorFromHex(controller()->settings()->data().color2);
}

void PanelLookModel::setColor2(const QColor &color) {
    controller()->settings()->setField(QStringLiteral("color2"), hexString(color));
}

QColor PanelLookModel::accent() const {
    if (!controller())
        return {};
    return colorFromHex(controller()->settings()->data().accent);
}

void PanelLookModel::setAccent(const QColor &color) {
    controller()->settings()->setField(QStringLiteral("accent"), hexString(color));
}

QString PanelLookModel::glassText() const {
    if (!controller())
        return {};
    return PanelFormats::percent(controller()->settings()->data().glass);
}

int PanelLookModel::appearanceIndex() const {
    if (!controller())
        return {};
    return int(appearances.indexOf(controller()->settings()->data().appearance));
}

void PanelLookModel::setAppearanceIndex(int index) {
    if (index >= 0 && index < appearances.size())
        controller()->settings()->setField(QStringLiteral("appearance"), appearances[index]);
}

bool PanelLookModel::pick(int index) {
    const QList<BackgroundTheme> &all = allBackgroundThemes();
    if (index < 0 || index >= all.size())
        return false;
    controller()->settings()->setField(QStringLiteral("theme"), rawValue(all[index]));
    return all[index] == BackgroundTheme::photo &&
           controller()->settings()->data().photoPath.isEmpty();
}

bool PanelLookModel::usePhoto(const QUrl &file) {
    if (!file.isLocalFile())
        return false;
    QString error;
    const std::optional<QString> stored = storePhoto(file.toLocalFile(), &error);
    if (!stored) {
        controller()->flash(QStringLiteral("Couldn't use that photo: ") + error);
        return false;
    }
    controller()->settings()->setField(QStringLiteral("photoPath"), *stored);
    controller()->settings()->setField(QStringLiteral("theme"), rawValue(BackgroundTheme::photo));
    return true;
}

QString PanelLookModel::photoDestination(const QString &chosen) {
    const QString suffix = QFileInfo(chosen).suffix();
    return QDir(NaliaStore::dir())
        .filePath(QStringLiteral("background.") +
                  (suffix.isEmpty() ? QStringLiteral("png") : suffix));
}

std::optional<QString> PanelLookModel::storePhoto(const QString &chosen, QString *error) {
    const QString destination = photoDestination(chosen);
    const QFileInfo source(chosen);
    if (source.exists() && source.canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return destination;
    QFile in(chosen);
    QSaveFile out(destination);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return std::nullopt;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return std::nullopt;
    }
    for (QByteArray chunk = in.read(1 << 16); !chunk.isEmpty(); chunk = in.read(1 << 16))
        out.write(chunk);
    if (in.error() != QFileDevice::NoError) {
        *error = in.errorString();
        return std::nullopt; // the unfinished copy goes with `out`
    }
    if (!out.commit()) {
        *error = out.errorString();
        return std::nullopt;
    }
    return destination;
}
