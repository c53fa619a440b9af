#pragma once

#include "settings/AppIconTheme.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The app-icon theme the user chose, and where it shows: the icon of the app's windows (what
// the task bar and the window switcher draw) and the launcher's icon, which is the Icon of the
// per-user desktop entry (~/.local/share/applications/nalia.desktop). The entry plays the part
// of the application bundle: a chosen theme's image is written beside the app's data and the
// entry is pointed at it; without an image the entry goes back to the installed "nalia" icon.
// Main thread only; images are read when needed, not kept (the windows hold a small copy).
class AppIconManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)
    // Empty, or what went wrong the last time the launcher's icon was to change.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // The icon name the installed entry uses, which a theme without an image goes back to.
    static inline const QString installedIconName = QStringLiteral("nalia");

    static inline const QString entryMissingStatus =
        QStringLiteral("Window icon changed (launcher icon needs the nalia.desktop entry).");
    static inline const QString entryReadOnlyStatus = QStringLiteral(
        "Window icon changed. Couldn’t update the launcher icon (is nalia.desktop read-only?).");

    // Where the manager looks for images and what it writes.
    struct Places {
        QStringList imageFolders; // searched in order for <file>.png
        QString entryPath;        // the desktop entry whose icon the launcher shows
        QString iconFolder;       // where the entry's icon file is written
    };
    // The program's art folder and its AppIcons folder, then <NALIA_PROJECT_DIR>/Assets/AppIcons
    // and <NALIA_PROJECT_DIR>/Assets when that names a project folder, then Assets/AppIcons and
    // Assets under the working directory; the user's nalia.desktop; <data folder>/app-icons.
    static Places defaultPlaces();

    // The program's manager, made on first use and owned by the application object.
    static AppIconManager &shared();
    static AppIconManager *create(QQmlEngine *, QJSEngine *);

    // Reads the stored choice ("original" when none; an unknown id is kept as it is).
    explicit AppIconManager(Places places, QObject *parent = nullptr);

    QString selectedID() const { return m_selectedID; }
    QString status() const { return m_status; }
    QString entryPath() const { return m_places.entryPath; }

    // The theme's image file: the first image folder that holds <file>.png; empty when none.
    QUrl url(const AppIconTheme &theme) const;
    // The theme's image at full size; null when it has none.
    QImage image(const AppIconTheme &theme) const;

    // Makes the theme the chosen one, shows its image on the windows and in the launcher;
    // true when the launcher's icon was updated.
    bool select(const AppIconTheme &theme);
    Q_INVOKABLE bool selectID(const QString &id) { return select(AppIconTheme::byID(id)); }
    // At launch: the chosen theme on the windows (the installed icon when the theme has no
    // image), and in the launcher unless it shows it already.
    void applyOnLaunch();
    // The theme's image on the windows alone, at the size they draw it; false when it has none.
    bool showOnWindows(const AppIconTheme &theme);

    // Whether the entry's icon is an image file of this manager's.
    bool entryHasCustomIcon() const;
    // What the launcher shows for the entry: its icon file, or the icon theme's image of its
    // icon name; null when neither is found.
    QImage entryImage() const;

Q_SIGNALS:
    void selectedIDChanged();
    void statusChanged();

private:
    bool hasImage(const AppIconTheme &theme) const;
    bool applyBundleIcon(const AppIconTheme &theme);
    bool writeEntryIcon(const AppIconTheme &theme);
    void removeIconFilesBut(const QString &keep) const;
    void setStatus(const QString &status);

    Places m_places;
    QString m_selectedID;
    QString m_status;
};
