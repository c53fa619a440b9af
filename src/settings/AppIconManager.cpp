/*
 * Finds a theme's PNG in a list of folders and shows it in two places: on the app's windows, and
 * in the launcher by way of the user's desktop entry. A choice goes through select(), which stores
 * it, sets the window icon and then rewrites the entry; applyOnLaunch() repeats the last two from
 * the stored choice and skips the entry when it is already right. Two stored values matter: the
 * theme chosen, and the theme last written to the entry. They differ after a failed write, which
 * is how the next launch knows to try again.
 */
#include "settings/AppIconManager.h"

#include "core/UserDefaults.h"
#include "platform/AppOwned.h"
#include "platform/AppPaths.h"
#include "platform/DesktopEntries.h"
#include "platform/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {

// Marks the icon files written here, such as "nalia-ruby.png"; removeIconFilesBut() deletes by
// this prefix, so nothing else in the icon folder should start with it.
const QString iconFilePrefix = QStringLiteral("nalia-");

// No task bar or window switcher draws a window icon larger than this; a full-size image would
// be copied several times over (the icon, the X property) for nothing.
constexpr int windowIconPixels = 256;

QImage windowSizedImage(const QString &file) {
    const QImage image(file);
    // An unreadable file gives a null image of size 0 x 0, which returns here still null for the
    // caller to test. Larger ones shrink in proportion: 1024 x 512 becomes 256 x 128.
    if (image.width() <= windowIconPixels && image.height() <= windowIconPixels)
        return image;
    return image.scaled(windowIconPixels, windowIconPixels, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

} // namespace

AppIconManager::Places AppIconManager::defaultPlaces() {
    const QString art = AppPaths::resourceDir() + QStringLiteral("/art");
    QStringList folders = {art, art + QStringLiteral("/AppIcons")};
    const QString project = qEnvironmentVariable("NALIA_PROJECT_DIR");
    // Without this test an unset variable would add "/Assets" at the root of the file system to
    // the search.
    if (!project.isEmpty())
        folders << project + QStringLiteral("/Assets/AppIcons")
                << project + QStringLiteral("/Assets");
    const QString here = QDir::currentPath();
    folders << here + QStringLiteral("/Assets/AppIcons") << here + QStringLiteral("/Assets");
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    return {folders, applications + QStringLiteral("/nalia.desktop"),
            AppPaths::dataDir() + QStringLiteral("/app-icons")};
}

AppIconManager &AppIconManager::shared() {
    static QPointer<AppIconManager> instance;
    return AppOwned::instance(instance,
                              [] { return new AppIconManager(defaultPlaces(), nullptr); });
}

AppIconManager *AppIconManager::create(QQmlEngine *, QJSEngine *) {
    AppIconManager *manager = &shared();
    // The engine would otherwise take the object for its own and delete it, though shared() goes
    // on handing it out to C++ code.
    QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    return manager;
}

AppIconManager::AppIconManager(Places places, QObject *parent)
    : QObject(parent)
    , m_places(std::move(places))
    , m_selectedID(UserDefaults::appIcon().value_or(QStringLiteral("original"))) {
}

QUrl AppIconManager::url(const AppIconTheme &theme) const {
    for (const QString &folder : m_places.imageFolders) {
        const QString path = folder + u'/' + theme.file + QStringLiteral(".png");
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(path);
    }
    return {};
}

QImage AppIconManager::image(const AppIconTheme &theme) const {
    const QUrl file = url(theme);
    return file.isEmpty() ? QImage() : QImage(file.toLocalFile());
}

// The choice is stored and shown on the windows even when the launcher part fails. Nothing after
// the first test depends on the theme being new, so choosing the same theme again also retries the
// launcher.
bool AppIconManager::select(const AppIconTheme &theme) {
    if (m_selectedID != theme.id) {
        m_selectedID = theme.id;
        Q_EMIT selectedIDChanged();
    }
    UserDefaults::setAppIcon(theme.id);
    showOnWindows(theme);
    return applyBundleIcon(theme);
}

bool AppIconManager::showOnWindows(const AppIconTheme &theme) {
    const QUrl file = url(theme);
    const QImage themeImage = file.isEmpty() ? QImage() : windowSizedImage(file.toLocalFile());
    // Covers both a theme with no file and a file that does not decode; the window icon is then
    // left as it was.
    if (themeImage.isNull())
        return false;
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(themeImage)));
    return true;
}

void AppIconManager::applyOnLaunch() {
    const AppIconTheme &theme = AppIconTheme::byID(m_selectedID);
    // A theme without an image leaves the windows with the installed icon.
    if (!showOnWindows(theme))
        showOnWindows(AppIconTheme::byID(QStringLiteral("original")));
    // Both tests are needed: the record alone would miss an entry that was reset or an icon file
    // that was deleted, and the entry alone would not tell which theme was written.
    if (entryHasCustomIcon() && UserDefaults::appIconBundle() == theme.id)
        return;
    applyBundleIcon(theme);
}

// The launcher's counterpart of a bundle's custom icon: the entry names an icon file of ours,
// or, for a theme without an image, the installed icon again.
bool AppIconManager::applyBundleIcon(const AppIconTheme &theme) {
    if (!QFileInfo(m_places.entryPath).isFile()) {
        setStatus(entryMissingStatus);
        return false;
    }
    if (!writeEntryIcon(theme)) {
        setStatus(entryReadOnlyStatus);
        return false;
    }
    // Recorded only once the entry is written, so after a failure the old id stays and
    // applyOnLaunch() sees the difference.
    UserDefaults::setAppIconBundle(theme.id);
    setStatus(QString());
    return true;
}

bool AppIconManager::hasImage(const AppIconTheme &theme) const {
    const QUrl file = url(theme);
    return !file.isEmpty() && QImageReader(file.toLocalFile()).canRead();
}

bool AppIconManager::writeEntryIcon(const AppIconTheme &theme) {
    if (!hasImage(theme)) {
        if (!DesktopEntries::setIcon(m_places.entryPath, installedIconName))
            return false;
        // No path equals the empty string, so every icon file with our prefix goes. This comes
        // after setIcon(), when the entry no longer names one of them.
        removeIconFilesBut(QString());
        return true;
    }
    // A file name of its own for each theme, so the launcher sees a new icon, not a cached one.
    const QString iconPath =
        m_places.iconFolder + u'/' + iconFilePrefix + theme.id + QStringLiteral(".png");
    QFile source(url(theme).toLocalFile());
    // The order matters: the file must be in place before the entry names it, and the old files go
    // only after the entry has left them. A failure at any step leaves the previous icon file on
    // disk.
    if (!StoreFile::makePrivateFolder(m_places.iconFolder) || !source.open(QIODevice::ReadOnly) ||
        !StoreFile::writeAtomically(iconPath, source.readAll()) ||
        !DesktopEntries::setIcon(m_places.entryPath, iconPath))
        return false;
    removeIconFilesBut(iconPath);
    return true;
}

void AppIconManager::removeIconFilesBut(const QString &keep) const {
    const QDir folder(m_places.iconFolder);
    for (const QString &name : folder.entryList({iconFilePrefix + QLatin1Char('*')}, QDir::Files)) {
        if (folder.filePath(name) != keep)
            QFile::remove(folder.filePath(name));
    }
}

bool AppIconManager::entryHasCustomIcon() const {
    const std::optional<QString> icon = DesktopEntries::iconOf(m_places.entryPath);
    // A bare icon name such as "nalia" is taken as relative to the working directory, so it
    // normally fails the folder test.
    return icon && QFileInfo(*icon).absolutePath() == QDir(m_places.iconFolder).absolutePath() &&
           QFileInfo(*icon).isFile();
}

QImage AppIconManager::entryImage() const {
    const std::optional<QString> icon = DesktopEntries::iconOf(m_places.entryPath);
    if (!icon || icon->isEmpty())
        return {};
    // An Icon value may be a file path or a name to look up in the icon theme; only an absolute
    // path is read as a file.
    if (QFileInfo(*icon).isAbsolute())
        return QImage(*icon);
    return QIcon::fromTheme(*icon).pixmap(256).toImage();
}

void AppIconManager::setStatus(const QString &status) {
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}
