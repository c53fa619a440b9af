/*
 * Passes addresses and paths to other programs and falls back from one to the next. File manager
 * requests go over the session bus first; when the reply is an error, the folder goes to openUrl,
 * which starts the platform's opener as a child process.
 */
#include "platform/DesktopOpener.h"

#include "platform/ChildProcess.h"

#include <QCoroDBus>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace {

QString openerProgram() {
#ifdef Q_OS_MACOS
    return QStringLiteral("/usr/bin/open");
#else
    return QStringLiteral("xdg-open");
#endif
}

constexpr std::chrono::seconds openerWait{5};
constexpr int fileManagerTimeoutMs = 5000;

// The request to the file manager on the session bus.
QDBusPendingCall askFileManager(const QString &method, const QString &path) {
    auto call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    // The method takes a list of URIs, not paths, and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    return QDBusConnection::sessionBus().asyncCall(call, fileManagerTimeoutMs);
}

} // namespace

namespace DesktopOpener {

QCoro::Task<bool> openUrl(QUrl url) {
    if (!url.isValid())
        co_return false;
    // Held by pointer so that a process still running after the wait can outlive this coroutine.
    auto process = std::make_unique<QProcess>();
    process->setProgram(openerProgram());
    const QStringList arguments = {url.toString(QUrl::FullyEncoded)};
    process->setArguments(arguments);
    // Keeps the opener from reading this program's own input.
    process->setStandardInputFile(QProcess::nullDevice());
    if (!co_await ChildProcess::start(*process))
        co_return false;
    if (co_await ChildProcess::waitForEnd(*process, openerWait))
        co_return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;

    // Still handing over: let it finish on its own rather than kill what it started.
    QProcess *running = process.release();
    // After the release nothing else owns the process, so it deletes itself when it ends.
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    co_return true;
}

QCoro::Task<bool> revealFile(QString path) {
    const QFileInfo file(path);
    const QDBusMessage reply =
        co_await askFileManager(QStringLiteral("ShowItems"), file.absoluteFilePath());
    // A missing file manager and a timeout both arrive as an error message, which leads to the
    // fallback.
    if (reply.type() == QDBusMessage::ReplyMessage)
        co_return true;
    // Passes on the containing folder: for "/a/b.pdf" that is "/a".
    co_return co_await openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

QCoro::Task<bool> openFolder(QString path) {
    const QDBusMessage reply = co_await askFileManager(QStringLiteral("ShowFolders"), path);
    if (reply.type() == QDBusMessage::ReplyMessage)
        co_return true;
    co_return co_await openUrl(QUrl::fromLocalFile(path));
}

} // namespace DesktopOpener
