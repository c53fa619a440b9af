#include "platform/LaunchableFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A desktop entry's group may follow a long block of comments; beyond this a file is not taken
// for harmless.
constexpr qint64 headLimit = 64 * 1024;

// The first line that is neither blank nor a comment opens a desktop entry's first group.
bool opensDesktopEntry(const QByteArray &head, bool whole) {
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The last line of a cut head may be cut itself.
        if (!whole && i == lines.size() - 1)
            return true;
        const QByteArray line = lines.at(i).trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            return line == "[Desktop Entry]";
    }
    return false;
}

} // namespace

namespace LaunchableFile {

bool mayRun(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isExecutable())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QByteArray head = file.read(headLimit);
    const bool whole = file.atEnd();
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.startsWith("#!") ||
           head.startsWith("\x7F"
                           "ELF") ||
           opensDesktopEntry(head, whole);
}

} // namespace LaunchableFile
