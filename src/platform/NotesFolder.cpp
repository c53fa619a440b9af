#include "platform/NotesFolder.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Long enough for any title worth keeping, short of the 255-byte name limit of file systems
// even in multi-byte UTF-8.
constexpr qsizetype maxNameLength = 80;
constexpr int maxNumberedCopies = 999;

QString escapedForMarkdown(QString text) {
    return text.replace(QLatin1Char('<'), QLatin1String("\\<"));
}

QString failure(const QString &what, const QString &path, const QString &why) {
    return QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), why);
}

} // namespace

NotesFolder::NotesFolder(QString dir)
    : m_dir(std::move(dir)) {
}

QString NotesFolder::defaultDir() {
    return QDir(AppPaths::documentsDir()).filePath(QStringLiteral("Nalia Notes"));
}

QString NotesFolder::fileNameFor(const QString &title) {
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f\\x7f]"));
    QString name = title;
    name.replace(unsafe, QStringLiteral(" "));
    name = name.simplified().left(maxNameLength);
    // No hidden files and no "." or "..": dots and blanks go from both ends.
    static const QRegularExpression dotsAtEnds(QStringLiteral("^[. ]+|[. ]+$"));
    name.remove(dotsAtEnds);
    if (name.isEmpty())
        name = QStringLiteral("Quick Note");
    return name + QStringLiteral(".md");
}

QByteArray NotesFolder::markdown(const QString &title, const QString &body) {
    const QString text = QStringLiteral("# ") + escapedForMarkdown(title.simplified()) +
                         QStringLiteral("\n\n") + escapedForMarkdown(body) +
                         QStringLiteral("\n\n*Captured by Nalia*\n");
    return text.toUtf8();
}

NotesFolder::Outcome NotesFolder::write(const QString &title, const QString &body) const {
    const QDir folder(m_dir);
    if (!QDir().mkpath(m_dir) || !QFileInfo(m_dir).isDir()) {
        const QString why = QFileInfo::exists(m_dir)
                                ? QStringLiteral("a file of that name is in the way")
                                : QStringLiteral("the folder cannot be created there");
        return {false, {}, failure(QStringLiteral("Cannot use the notes folder"), m_dir, why)};
    }
    const QString fileName = fileNameFor(title);
    const QString stem = fileName.chopped(3);
    const QByteArray content = markdown(title, body);
    for (int copy = 1; copy <= maxNumberedCopies; ++copy) {
        const QString path =
            folder.filePath(copy == 1 ? fileName : QStringLiteral("%1 %2.md").arg(stem).arg(copy));
        QFile file(path);
        // NewOnly: an existing note of the same name is never written over.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            return {false, {}, failure(QStringLiteral("Cannot write"), path, file.errorString())};
        }
        if (file.write(content) != content.size() || !file.flush()) {
            const QString error = file.errorString();
            file.remove();
            return {false, {}, failure(QStringLiteral("Cannot write"), path, error)};
        }
        return {true, path, {}};
    }
    return {false,
            {},
            failure(QStringLiteral("Too many notes named"), folder.filePath(fileName),
                    QStringLiteral("choose another title"))};
}
