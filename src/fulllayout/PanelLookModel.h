#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The Look tab of the settings panel: the stage themes as swatches, the custom colours, the
// background photo, the accent colour, the glass and the appearance. Colours are kept in the
// settings as "#RRGGBB" text; this model hands the views colours and writes back their text.
class PanelLookModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One map per theme, in table order: "name", "symbol" ("" for none), "colors" (the swatch's
    // gradient), "blobA" and "blobB". Only the two custom colours change it.
    Q_PROPERTY(QVariantList themes READ themes NOTIFY themesChanged)
    Q_PROPERTY(int selectedTheme READ selectedTheme NOTIFY settingsChanged)
    Q_PROPERTY(bool showsCustomColours READ showsCustomColours NOTIFY settingsChanged)
    Q_PROPERTY(bool showsPhotoRow READ showsPhotoRow NOTIFY settingsChanged)
    // The photo's file name, or "No photo chosen".
    Q_PROPERTY(QString photoLabel READ photoLabel NOTIFY settingsChanged)
    Q_PROPERTY(QColor color1 READ color1 WRITE setColor1 NOTIFY settingsChanged)
    Q_PROPERTY(QColor color2 READ color2 WRITE setColor2 NOTIFY settingsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY settingsChanged)
    Q_PROPERTY(QString glassText READ glassText NOTIFY settingsChanged)
    // 0 system, 1 light, 2 dark; -1 for a stored value that is none of them.
    Q_PROPERTY(
        int appearanceIndex READ appearanceIndex WRITE setAppearanceIndex NOTIFY settingsChanged)

public:
    explicit PanelLookModel(QObject *parent = nullptr);
    explicit PanelLookModel(NaliaController &controller, QObject *parent = nullptr);

    QVariantList themes() const;
    int selectedTheme() const;
    bool showsCustomColours() const;
    bool showsPhotoRow() const;
    QString photoLabel() const;
    QColor color1() const;
    void setColor1(const QColor &color);
    QColor color2() const;
    void setColor2(const QColor &color);
    QColor accent() const;
    void setAccent(const QColor &color);
    QString glassText() const;
    int appearanceIndex() const;
    void setAppearanceIndex(int index);

    // Shows that theme; true when the user should now choose a photo (the photo theme without
    // one).
    Q_INVOKABLE bool pick(int index);
    // Copies the chosen picture into the store folder and shows it as the background. The
    // setting changes only once the copy is in place; otherwise the toast says why and the
    // earlier background stays as it was.
    Q_INVOKABLE bool usePhoto(const QUrl &file);

    // Where a chosen picture is kept: "background." and its extension ("png" without one) in
    // the store folder.
    static QString photoDestination(const QString &chosen);
    // Puts a copy of `chosen` at its destination, replacing the file there only once the whole
    // copy is written; the destination, or nothing with `error` set.
    static std::optional<QString> storePhoto(const QString &chosen, QString *error);

Q_SIGNALS:
    void settingsChanged();
    void themesChanged();

private:
    void bind(NaliaController &controller) override;
    void onSettingsChanged();

    // The custom colours the swatches were last given.
    std::pair<QString, QString> m_swatchColours;
};
