// nalia_artgen: draws the companion's portraits, the app icons and the interface sounds.
//
//   nalia_artgen <share-dir>                          writes <share-dir>/art and /sounds
//   nalia_artgen --sheet <art-dir> <out.png> [<small.png>]   writes the contact sheet(s)
//   nalia_artgen --row <out.png> <height> <in.png>...        puts pictures side by side

#include "ArtGenerator.h"
#include "ContactSheet.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

namespace {

constexpr int kSheetCell = 160;
constexpr int kSmallSheetCell = 100;

int usage() {
    QTextStream(stderr) << "usage: nalia_artgen <share-dir>\n"
                           "       nalia_artgen --sheet <art-dir> <out.png> [<small.png>]\n"
                           "       nalia_artgen --row <out.png> <height> <in.png>...\n";
    return 2;
}

// One row of pictures, each scaled to `height`, for the README's stage sheet.
int writeRow(const QStringList &args) {
    constexpr int gap = 8;
    const int height = args.value(3).toInt();
    QList<QImage> pictures;
    for (const QString &path : args.mid(4)) {
        const QImage picture(path);
        if (picture.isNull() || height <= 0) {
            QTextStream(stderr) << "cannot read " << path << "\n";
            return 1;
        }
        pictures.append(picture.scaledToHeight(height, Qt::SmoothTransformation));
    }
    int width = gap * int(pictures.size() - 1);
    for (const QImage &picture : pictures)
        width += picture.width();
    QImage row(width, height, QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    int x = 0;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 0, picture);
        x += picture.width() + gap;
    }
    painter.end();
    if (!row.save(args.value(2), "PNG", 0)) {
        QTextStream(stderr) << "cannot write " << args.value(2) << "\n";
        return 1;
    }
    QTextStream(stdout) << "wrote " << args.value(2) << "\n";
    return 0;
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
    if (argc >= 5 && qstrcmp(argv[1], "--row") == 0) {
        QCoreApplication app(argc, argv);
        return writeRow(app.arguments());
    }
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
