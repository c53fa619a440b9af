#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class NaliaSettings;
class QColorDialog;

// The Appearance tab's choices over the settings record: light or dark, the stage's theme with
// its two colours (only for "Custom Colours") or its photo (only for "Photo"), and the
// character's size and position. Colours are picked in the desktop's colour dialog and stored
// as "#RRGGBB"; the photo in its file dialog, local image files only, stored as an absolute
// path.
class AppearanceTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList appearanceLabels READ appearanceLabels CONSTANT)
    Q_PROPERTY(int appearanceIndex READ appearanceIndex NOTIFY appearanceChanged)
    Q_PROPERTY(QStringList themeLabels READ themeLabels CONSTANT)
    Q_PROPERTY(int themeIndex READ themeIndex NOTIFY themeChanged)
    Q_PROPERTY(bool showsColours READ showsColours NOTIFY themeChanged)
    Q_PROPERTY(bool showsPhotoButton READ showsPhotoButton NOTIFY themeChanged)
    Q_PROPERTY(QColor colour1 READ colour1 NOTIFY coloursChanged)
    Q_PROPERTY(QColor colour2 READ colour2 NOTIFY coloursChanged)

public:
    // Over the program's settings.
    explicit AppearanceTabModel(QObject *parent = nullptr);
    explicit AppearanceTabModel(NaliaSettings &settings, QObject *parent = nullptr);
    ~AppearanceTabModel() override;

    static QStringList appearanceLabels();
    int appearanceIndex() const;
    Q_INVOKABLE void chooseAppearance(int index);

    static QStringList themeLabels();
    int themeIndex() const;
    Q_INVOKABLE void chooseTheme(int index);
    bool showsColours() const;
    bool showsPhotoButton() const;

    // The colours as the wells show them; a stored text that is no colour shows the fallback.
    QColor colour1() const;
    QColor colour2() const;
    // Opens the colour dialog on colour 1 or 2; every colour it shows is stored at once, and
    // cancelling puts the colour back.
    Q_INVOKABLE void pickColour(int which);
    Q_INVOKABLE void setColour(int which, const QColor &colour);

    // Opens the file dialog for a picture; the one chosen goes to usePhoto().
    Q_INVOKABLE void choosePhoto();
    // Stores the picture's absolute path, then the Photo theme; false, and nothing changed, for
    // anything but a local file that reads as an image.
    Q_INVOKABLE bool usePhoto(const QUrl &url);

    // Size 1, both offsets 0, each written on its own.
    Q_INVOKABLE void resetPosition();

Q_SIGNALS:
    void appearanceChanged();
    void themeChanged();
    void coloursChanged();

private:
    NaliaSettings &m_settings;
    QPointer<QColorDialog> m_colourDialog;
};
