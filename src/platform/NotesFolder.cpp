/*
 * Keeps notes as Markdown files in one folder and treats the folder itself as the list, so nothing
 * is cached and each listing looks at the disk again. write() derives a file name from the title
 * and numbers it when taken; notes() and firstNamed() yield the Note values that textOf() and
 * append() work on. Write failures come back as readable text, in the Outcome of write() or as the
 * result of append(), where an empty string means success.
 */
#include "platform/NotesFolder.h"

#include "platform/AppPaths.h"
#include "platform/SafeFileName.h"
#include "platform/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Long enough for any title worth keeping, short of the 255-byte name limit of file systems
// even in multi-byte UTF-8.
constexpr qsizetype maxNameLength = 80;
// The plain name counts as copy 1, so the numbers in file names run from 2 to 999.
constexpr int maxNumberedCopies = 999;
// Larger files are not notes this program reads.
constexpr qint64 maxNoteSize = 1 << 20;

const QString outsideFolder = QStringLiteral("the name leads outside the notes folder");

// Keeps "<b>" from being taken as HTML when the note is rendered. plainText() reverses it, so the
// two must change together.
QString escapedForMarkdown(QString text) {
    return text.replace(QLatin1Char('<'), QLatin1String("\\<"));
}

QString failure(const QString &what, const QString &path, const QString &why) {
    // All three values go into one arg() call, so a "%1" inside a path is not replaced in turn.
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
    return SafeFileName::from(title, {u' ', maxNameLength, QStringLiteral("Quick Note")}) +
           QStringLiteral(".md");
}

// simplified() folds line breaks in the title into blanks, as a break would end the heading early.
QByteArray NotesFolder::markdown(const QString &title, const QString &body) {
    const QString text = QStringLiteral("# ") + escapedForMarkdown(title.simplified()) +
                         QStringLiteral("\n\n") + escapedForMarkdown(body) +
                         QStringLiteral("\n\n*Captured by Nalia*\n");
    return text.toUtf8();
}

NotesFolder::Outcome NotesFolder::write(const QString &title, const QString &body) const {
    const QDir folder(m_dir);
    if (!StoreFile::makePrivateFolder(m_dir)) {
        const QString why = QFileInfo::exists(m_dir)
                                ? QStringLiteral("a file of that name is in the way")
                                : QStringLiteral("the folder cannot be created there");
        return {false, {}, failure(QStringLiteral("Cannot use the notes folder"), m_dir, why)};
    }
    const QString fileName = fileNameFor(title);
    // Cuts off the ".md" that fileNameFor() added, so a taken "Groceries.md" leads to "Groceries
    // 2.md".
    const QString stem = fileName.chopped(3);
    const QByteArray content = markdown(title, body);
    for (int copy = 1; copy <= maxNumberedCopies; ++copy) {
        const QString name = copy == 1 ? fileName : QStringLiteral("%1 %2.md").arg(stem).arg(copy);
        const std::optional<QString> path = SafeFileName::inside(m_dir, name);
        if (!path)
            return {false, {}, failure(QStringLiteral("Cannot write"), name, outsideFolder)};
        QFile file(*path);
        // NewOnly: an existing note of the same name is never written over.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, StoreFile::privateFile)) {
            // Only a taken name moves on to the next number; another error, such as a denied
            // permission, would just repeat for each of them.
            if (file.exists())
                continue;
            return {false, {}, failure(QStringLiteral("Cannot write"), *path, file.errorString())};
        }
        // write() may only fill a buffer, so flush() is needed to bring out errors such as a full
        // disk.
        if (file.write(content) != content.size() || !file.flush()) {
            // Copied first, because remove() closes the file and resets its error; removing it
            // keeps a half-written note out of the list.
            const QString error = file.errorString();
            file.remove();
            return {false, {}, failure(QStringLiteral("Cannot write"), *path, error)};
        }
        return {true, *path, {}};
    }
    return {false,
            {},
            failure(QStringLiteral("Too many notes named"), folder.filePath(fileName),
                    QStringLiteral("choose another title"))};
}

QList<NotesFolder::Note> NotesFolder::notes() const {
    QList<Note> found;
    // QDir::Time puts the latest change first, so firstNamed() returns the most recently changed
    // match. A missing folder gives an empty list.
    const QFileInfoList files = QDir(m_dir).entryInfoList({QStringLiteral("*.md")},
                                                          QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo &file : files)
        found.append({file.completeBaseName(), file.filePath(), file.lastModified()});
    return found;
}

std::optional<NotesFolder::Note> NotesFolder::firstNamed(const QString &part) const {
    for (const Note &note : notes()) {
        // An empty part matches every name and so picks the newest note.
        if (note.name.contains(part, Qt::CaseInsensitive))
            return note;
    }
    return std::nullopt;
}

QString NotesFolder::textOf(const Note &note) const {
    QFile file(note.path);
    // A file of exactly 1048576 bytes is still read. One that is too large or cannot be opened
    // gives an empty text, just as an empty note does.
    if (file.size() > maxNoteSize || !file.open(QIODevice::ReadOnly))
        return {};
    return plainText(QString::fromUtf8(file.readAll()));
}

QString NotesFolder::append(const Note &note, const QString &text) const {
    QFile current(note.path);
    if (current.size() > maxNoteSize)
        return failure(QStringLiteral("Cannot add to"), note.path,
                       QStringLiteral("the note is too large"));
    if (!current.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Cannot read"), note.path, current.errorString());
    QByteArray content = current.readAll();
    current.close();
    // Ends an unfinished last line first, so the next newline makes a blank line and the text
    // starts its own paragraph: "a" plus "b" becomes "a\n\nb\n".
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    content += '\n' + escapedForMarkdown(text).toUtf8() + '\n';
    QString error;
    StoreFile::narrowToOwner(m_dir);
    if (!StoreFile::writeAtomically(note.path, content, &error))
        return failure(QStringLiteral("Cannot write"), note.path, error);
    return {};
}

// Only a heading mark at the very start is dropped; later headings and the closing capture line
// stay in the text.
QString NotesFolder::plainText(const QString &markdown) {
    QString text = markdown;
    if (text.startsWith(QLatin1String("# ")))
        text.remove(0, 2);
    return text.replace(QLatin1String("\\<"), QLatin1String("<")).trimmed();
}
