/*
 * Translates between the rows and colours the Appearance tab works with and the texts the settings
 * record stores. Reads take the current value from the settings each time, and writes go only to
 * the settings, whose signals then come back as this model's own. The colour and photo dialogs are
 * opened without waiting for them; their results arrive later through connections to setColour()
 * and usePhoto().
 */
#include "settings/AppearanceTabModel.h"

#include "core/BackgroundTheme.h"
#include "core/ColorHex.h"
#include "core/NaliaSettings.h"
#include "settings/ChoiceTable.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

namespace {

const ChoiceTable appearances = {
    {"system", "System"},
    {"light", "Light"},
    {"dark", "Dark"},
};

// The MIME types of the pictures this build can read, for the file dialog's filter.
QStringList imageMimeTypes() {
    QStringList types;
    for (const QByteArray &type : QImageReader::supportedMimeTypes())
        types.append(QString::fromLatin1(type));
    return types;
}

} // namespace

AppearanceTabModel::AppearanceTabModel(QObject *parent)
    : AppearanceTabModel(NaliaSettings::shared(), parent) {
}

AppearanceTabModel::AppearanceTabModel(NaliaSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings) {
    connect(&settings, &NaliaSettings::appearanceChanged, this,
            &AppearanceTabModel::appearanceChanged);
    connect(&settings, &NaliaSettings::themeChanged, this, &AppearanceTabModel::themeChanged);
    // Both colours share one signal, so a change to either makes both be read again.
    connect(&settings, &NaliaSettings::color1Changed, this, &AppearanceTabModel::coloursChanged);
    connect(&settings, &NaliaSettings::color2Changed, this, &AppearanceTabModel::coloursChanged);
}

AppearanceTabModel::~AppearanceTabModel() {
    // The dialog has no parent to delete it. If it was closed already, the guarded pointer is null
    // and this does nothing.
    delete m_colourDialog;
}

QStringList AppearanceTabModel::appearanceLabels() {
    return appearances.labels();
}

int AppearanceTabModel::appearanceIndex() const {
    return appearances.indexOf(m_settings.appearance());
}

void AppearanceTabModel::chooseAppearance(int index) {
    // A row outside the table has no value and changes nothing.
    if (const std::optional<QString> appearance = appearances.value(index))
        m_settings.setAppearance(*appearance);
}

QStringList AppearanceTabModel::themeLabels() {
    QStringList labels;
    for (const BackgroundTheme theme : allBackgroundThemes())
        labels.append(rawValue(theme));
    return labels;
}

int AppearanceTabModel::themeIndex() const {
    // Compares the stored text with the labels, which are the themes' raw values; a text that
    // matches none gives -1.
    return int(themeLabels().indexOf(m_settings.theme()));
}

void AppearanceTabModel::chooseTheme(int index) {
    // The row counts through the same list that themeLabels() is built from, so the two must keep
    // the same order.
    if (index >= 0 && index < allBackgroundThemes().size())
        m_settings.setTheme(rawValue(allBackgroundThemes().at(index)));
}

bool AppearanceTabModel::showsColours() const {
    return m_settings.data().theme == BackgroundTheme::customGradient;
}

bool AppearanceTabModel::showsPhotoButton() const {
    return m_settings.data().theme == BackgroundTheme::photo;
}

QColor AppearanceTabModel::colour1() const {
    return colorFromHex(m_settings.color1());
}

QColor AppearanceTabModel::colour2() const {
    return colorFromHex(m_settings.color2());
}

void AppearanceTabModel::pickColour(int which) {
    if (which != 1 && which != 2)
        return;
    // At most one colour dialog is open: asking for another colour replaces the one on screen.
    delete m_colourDialog;
    // Kept by value in the rejected handler below, because by then the live preview has already
    // overwritten the stored colour.
    const QColor before = which == 1 ? colour1() : colour2();
    auto *dialog = new QColorDialog(before);
    m_colourDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::currentColorChanged, this,
            [this, which](const QColor &colour) { setColour(which, colour); });
    connect(dialog, &QColorDialog::rejected, this,
            [this, which, before] { setColour(which, before); });
    // Returns at once, which is why the handlers capture what they need by value and the dialog
    // deletes itself on closing.
    dialog->open();
}

void AppearanceTabModel::setColour(int which, const QColor &colour) {
    // An invalid colour has no hex text worth storing, so the old one stays.
    if (!colour.isValid())
        return;
    if (which == 1)
        m_settings.setColor1(hexString(colour));
    else if (which == 2)
        m_settings.setColor2(hexString(colour));
}

void AppearanceTabModel::choosePhoto() {
    auto *dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setSupportedSchemes({QStringLiteral("file")});
    dialog->setMimeTypeFilters(imageMimeTypes());
    // With this model as the receiver, the connection ends if the model is destroyed while the
    // dialog is still open.
    connect(dialog, &QFileDialog::urlSelected, this, &AppearanceTabModel::usePhoto);
    dialog->open();
}

bool AppearanceTabModel::usePhoto(const QUrl &url) {
    if (!url.isLocalFile())
        return false;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // Checked here as well as in the dialog's filter, because QML can call this with any URL.
    // canRead() looks at whether the format is readable and does not decode the whole picture.
    if (!QFileInfo(path).isFile() || !QImageReader(path).canRead())
        return false;
    // The path goes first, so that whoever answers the change to the Photo theme already finds the
    // new picture.
    m_settings.setPhotoPath(path);
    m_settings.setTheme(rawValue(BackgroundTheme::photo));
    return true;
}

void AppearanceTabModel::resetPosition() {
    m_settings.setCharacterScale(1.0);
    m_settings.setCharacterX(0);
    m_settings.setCharacterY(0);
}
