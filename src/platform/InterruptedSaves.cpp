#include "platform/InterruptedSaves.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace InterruptedSaves {

void removeBeside(const QString &path) {
    const QFileInfo target(path);
    const QRegularExpression temporary(QLatin1Char('^') +
                                       QRegularExpression::escape(target.fileName()) +
                                       QStringLiteral(R"(\.(?=[A-Za-z0-9]{6}$)[A-Za-z]*[0-9]+$)"));
    QDir folder = target.dir();
    for (const QString &name :
         folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (temporary.match(name).hasMatch() && !folder.remove(name))
            qWarning("%s, left by an interrupted save, could not be removed.",
                     qUtf8Printable(folder.filePath(name)));
    }
}

} // namespace InterruptedSaves
