/*
 * Resolves loosely worded names, paths and addresses into something the desktop can open, then
 * asks the platform layer to open it. The lookups finish first: a miss ends the call with a
 * failure sentence before anything is launched. What is found goes to DesktopEntries or
 * DesktopOpener, and the awaited yes or no is turned into a MacActionResult whose text names the
 * target. For files there is a decision in between, whether to open the file or just point to it
 * in its folder. The coroutines take their arguments by value, because a caller's string or URL
 * may be gone when they resume.
 */
#include "automation/MacControlHelpers.h"

#include "automation/AppRoles.h"
#include "automation/DateTexts.h"
#include "automation/applescript/AppleScriptText.h"
#include "core/TextRules.h"
#include "platform/DesktopEntries.h"
#include "platform/DesktopOpener.h"
#include "platform/LaunchableFile.h"
#include "platform/PlatformWords.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

// Works on its own copy, so the caller's string stays as it was; "Safari.APP" becomes "Safari".
QString withoutAppSuffix(QString name) {
    return name.remove(QLatin1String(".app"), Qt::CaseInsensitive);
}

// The lookup is exact, so the key must already be lower-case. An absent result means "not an
// alias", and the caller goes on to read the text as a path.
std::optional<QString> aliasLocation(const QString &key) {
    static const QHash<QString, QStandardPaths::StandardLocation> folders = {
        {QStringLiteral("downloads"), QStandardPaths::DownloadLocation},
        {QStringLiteral("desktop"), QStandardPaths::DesktopLocation},
        {QStringLiteral("documents"), QStandardPaths::DocumentsLocation},
        {QStringLiteral("pictures"), QStandardPaths::PicturesLocation},
        {QStringLiteral("music"), QStandardPaths::MusicLocation},
        {QStringLiteral("movies"), QStandardPaths::MoviesLocation},
        {QStringLiteral("home"), QStandardPaths::HomeLocation},
    };
    // Handled apart from the table because its answer is a fixed path chosen per platform, not a
    // QStandardPaths location.
    if (key == QLatin1String("applications")) {
#ifdef Q_OS_MACOS
        return QStringLiteral("/Applications");
#else
        return QStringLiteral("/usr/share/applications");
#endif
    }
    const auto folder = folders.constFind(key);
    if (folder == folders.constEnd())
        return std::nullopt;
    return QStandardPaths::writableLocation(*folder);
}

// The order decides the meaning: an alias wins over a path, so "Downloads" is the user's download
// folder wherever that lies. With the home folder /home/u, "~/Projects" gives /home/u/Projects,
// "/etc" stays as it is and "notes/a.txt" gives /home/u/notes/a.txt. Empty text ends up as the
// home folder itself.
QString targetPath(const QString &trimmed) {
    if (const auto alias = aliasLocation(trimmed.toLower()))
        return *alias;
    const QString home = QDir::homePath();
    // mid(1) drops the tilde and keeps the slash. A name such as "~old" matches neither form and
    // is taken as an entry inside the home folder.
    if (trimmed == QLatin1String("~") || trimmed.startsWith(QLatin1String("~/")))
        return home + trimmed.mid(1);
    if (trimmed.startsWith(u'/'))
        return trimmed;
    return QDir(home).filePath(trimmed);
}

// The user's own folders, where documents are theirs to open. The home folder itself is not one:
// it holds the desktop's settings and autostart entries.
bool inUserFolder(const QFileInfo &file) {
    static constexpr QStandardPaths::StandardLocation locations[] = {
        QStandardPaths::DesktopLocation,  QStandardPaths::DocumentsLocation,
        QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
        QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation,
    };
    // The canonical path has its symbolic links resolved, so a link in Documents that points to a
    // system file is judged by where the file really lies.
    const QString path = file.canonicalFilePath();
    const QString home = QDir::home().canonicalPath();
    for (const auto location : locations) {
        const QString folder =
            QFileInfo(QStandardPaths::writableLocation(location)).canonicalFilePath();
        // A folder that does not exist has an empty canonical path, and without the first test its
        // prefix would be "/", which matches all absolute paths. The added slash keeps
        // /home/u/Documents2 from passing as part of /home/u/Documents.
        if (!folder.isEmpty() && folder != home && path.startsWith(folder + u'/'))
            return true;
    }
    return false;
}

// The last two both reveal the file in its folder; they differ in the sentence finderOpen reports.
enum class Opening { open, show, showWithoutRunning };

// Folders open; a file opens only when it is a document in the user's own folders, since the
// opener hands anything else (another user's page, a system file) to whatever claims it.
Opening openingOf(const QFileInfo &file) {
    if (file.isDir())
        return Opening::open;
    // Must come before the folder test: a script in Downloads lies in a user folder and would
    // otherwise be opened.
    if (LaunchableFile::mayRun(file.absoluteFilePath()))
        return Opening::showWithoutRunning;
    return inUserFolder(file) ? Opening::open : Opening::show;
}

// The file is held by reference while the task is suspended, so the caller must keep it alive
// until the task ends; finderOpen does so by awaiting the call in place.
QCoro::Task<bool> openFileOrFolder(const QFileInfo &file) {
    if (file.isDir())
        co_return co_await DesktopOpener::openFolder(file.absoluteFilePath());
    co_return co_await DesktopOpener::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

MacActionResult failed(const QString &text) {
    return {text, false, std::nullopt};
}

MacActionResult succeeded(const QString &text) {
    return {text, true, std::nullopt};
}

} // namespace

namespace MacControl {

// Tries an installed entry first, then a folder that stands for the name, then an entry that fills
// the role. A folder answer ends the call, so entryFor is reached when neither of the others
// matched.
QCoro::Task<MacActionResult> openApp(QString name) {
    const QString key = withoutAppSuffix(name.toLower());
    auto entry = DesktopEntries::find(key);
    if (!entry) {
        if (const auto folder = AppRoles::folderFor(key)) {
            if (!co_await DesktopOpener::openFolder(*folder))
                co_return failed(QStringLiteral("Couldn't open ") + *folder + u'.');
            co_return succeeded(QStringLiteral("Opened ") + *folder + u'.');
        }
        entry = AppRoles::entryFor(key);
    }
    if (!entry)
        co_return failed(QStringLiteral("Couldn't find an app called ") + name + u'.');
    // Success and launch failure name the application as its entry does, while the "Couldn't find"
    // sentence repeats the caller's wording.
    const QString shown = withoutAppSuffix(entry->name);
    if (!co_await DesktopEntries::launch(*entry))
        co_return failed(QStringLiteral("Couldn't open ") + shown + u'.');
    co_return succeeded(QStringLiteral("Opened ") + shown + u'.');
}

QCoro::Task<MacActionResult> finderOpen(QString path) {
    // cleanPath works on the text alone, so "~/a/../b" becomes the home folder's "b" before the
    // disk is looked at.
    const QString target = QDir::cleanPath(targetPath(TextRules::trimBlanks(path)));
    const QFileInfo file(target);
    // exists() follows links, so a link whose target is gone is reported as not found.
    if (!file.exists())
        co_return failed(QStringLiteral("Couldn't find ") + target + u'.');
    const Opening opening = openingOf(file);
    if (opening == Opening::open) {
        if (!co_await openFileOrFolder(file))
            co_return failed(QStringLiteral("Couldn't open ") + target + u'.');
        co_return succeeded(QStringLiteral("Opened ") + target +
                            PlatformWords::said(QStringLiteral(" in Finder.")));
    }
    if (!co_await DesktopOpener::revealFile(target))
        co_return failed(QStringLiteral("Couldn't show ") + target + u'.');
    co_return succeeded(QStringLiteral("Showed ") + target +
                        (opening == Opening::showWithoutRunning
                             ? PlatformWords::said(QStringLiteral(" in Finder without running it."))
                             : PlatformWords::said(QStringLiteral(" in Finder."))));
}

QCoro::Task<MacActionResult> openInSafari(QUrl url) {
    const QString address = url.toString(QUrl::FullyEncoded);
    // The fully encoded form is both what is checked and what the sentences show.
    if (!webAddress(address))
        co_return failed(QStringLiteral("Invalid URL."));
    if (!co_await DesktopOpener::openUrl(url))
        co_return failed(QStringLiteral("Couldn't open ") + address +
                         QStringLiteral(" in the default browser."));
    co_return succeeded(QStringLiteral("Opened ") + address +
                        QStringLiteral(" in the default browser."));
}

std::optional<QUrl> webAddress(const QString &text) {
    QString address = text.trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QStringLiteral("https://"));
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QString> dateScript(const QString &text, const QString &varName) {
    const auto moment = DateTexts::parseLocal(text);
    if (!moment)
        return std::nullopt;
    return AppleScriptText::dateLines(*moment, varName);
}

} // namespace MacControl
