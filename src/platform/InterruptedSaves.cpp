/*
 * Builds the temporary name of a save by adding a fixed marker and six placeholder characters to
 * the target's path, and later finds leftovers beside the target by that same pattern.
 */
#include "platform/InterruptedSaves.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace InterruptedSaves {

namespace {

const QString marker = QStringLiteral(".nalia-saving-");

} // namespace

QString temporaryTemplate(const QString &path) {
    return path + marker + QStringLiteral("XXXXXX");
}

void removeBeside(const QString &path) {
    const QFileInfo target(path);
    // The glob below only narrows the listing; this pattern also demands six letters or digits
    // after the marker, so "notes.json.nalia-saving-old.txt" stays.
    const QRegularExpression temporary(QLatin1Char('^') +
                                       QRegularExpression::escape(target.fileName() + marker) +
                                       QStringLiteral("[A-Za-z0-9]{6}$"));
    QDir folder = target.dir();
    for (const QString &name : folder.entryList({target.fileName() + marker + QLatin1Char('*')},
                                                QDir::Files | QDir::Hidden)) {
        if (temporary.match(name).hasMatch() && !folder.remove(name))
            qWarning("%s, left by an interrupted save, could not be removed.",
                     qUtf8Printable(folder.filePath(name)));
    }
}

} // namespace InterruptedSaves
