// The names made from outside text for files and folders: note files from titles, calendar
// folders and item files from names and ids, chat exports from the character's name. Whatever
// the text, each is one plain name that stays inside the folder it is made for.
#include "FuzzCheck.h"
#include "controller/NaliaController.h"
#include "platform/NotesFolder.h"
#include "platform/VdirStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The longest name most file systems take, in bytes.
constexpr qsizetype maxNameBytes = 255;

void checkOneName(const QString &name, const QString &suffix) {
    FUZZ_CHECK(name.endsWith(suffix));
    const QByteArray encoded = QFile::encodeName(name);
    FUZZ_CHECK(encoded.size() > suffix.size() && encoded.size() <= maxNameBytes);
    FUZZ_CHECK(!encoded.contains('/') && !encoded.contains('\0') && !encoded.startsWith('.'));
    const QString folder = QStringLiteral("/folder");
    FUZZ_CHECK(QFileInfo(QDir(folder).filePath(name)).absolutePath() == folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = FuzzInput::utf16(data, size);
    checkOneName(NotesFolder::fileNameFor(text), QStringLiteral(".md"));
    // A calendar item is written as <folder name of its id>.ics.
    checkOneName(VdirStore::folderNameFor(text) + QStringLiteral(".ics"), QStringLiteral(".ics"));
    const QDateTime exportedAt(QDate(2024, 12, 31), QTime(23, 59));
    checkOneName(NaliaController::transcriptFileName(text, exportedAt), QStringLiteral(".md"));
    return 0;
}
