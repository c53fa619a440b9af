// nalia_artgen: draws the companion's portraits, the app icons and the interface sounds.
//
//   nalia_artgen <share-dir>                          writes <share-dir>/art and /sounds
//   nalia_artgen --sheet <art-dir> <out.png> [<small.png>]   writes the contact sheet(s)

#include "ArtGenerator.h"
#include "ContactSheet.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

namespace {

constexpr int kSheetCell = 160;
constexpr int kSmallSheetCell = 100;

int usage() {
    QTextStream(stderr) << "usage: nalia_artgen <share-dir>\n"
                           "       nalia_artgen --sheet <art-dir> <out.png> [<small.png>]\n";
    return 2;
}

int writeSheets(const QStringList &args) {
    const QString artDir = args.value(2);
    const QImage sheet = ContactSheet::build(artDir, kSheetCell);
    if (!sheet.save(args.value(3), "PNG")) {
        QTextStream(stderr) << "cannot write " << args.value(3) << "\n";
        return 1;
    }
    QTextStream(stdout) << "wrote " << args.value(3) << "\n";
    if (args.size() > 4) {
        // The small sheet goes into the repository: no alpha and the strongest compression keep it
        // light.
        const QImage small =
            ContactSheet::build(artDir, kSmallSheetCell).convertToFormat(QImage::Format_RGB32);
        if (!small.save(args.value(4), "PNG", 0)) {
            QTextStream(stderr) << "cannot write " << args.value(4) << "\n";
            return 1;
        }
        QTextStream(stdout) << "wrote " << args.value(4) << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    const bool sheet = argc >= 4 && qstrcmp(argv[1], "--sheet") == 0;
    if (sheet) {
        // The sheet's labels need fonts, and fonts a GUI application; no screen is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return writeSheets(app.arguments());
    }
    // Shapes and gradients on images need no more than a core application.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith("-"))
        return usage();

    QElapsedTimer timer;
    timer.start();
    const QStringList errors = ArtGenerator(args[1]).run();
    for (const QString &error : errors)
        QTextStream(stderr) << error << "\n";
    if (!errors.isEmpty())
        return 1;
    QTextStream(stdout) << "nalia_artgen: art and sounds in " << args[1] << " (" << timer.elapsed()
                        << " ms)\n";
    return 0;
}
