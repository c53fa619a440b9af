#include "ui/Symbols.h"
#include "support/QmlFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A string literal names a symbol when it has the dotted form of one ("music.note.list") and is
// not a key, a verb, a host or a file name, or when it stands on a line that hands a symbol over:
// a QML property or C++ field named symbol/icon (`symbol: "xmark"`, `iconName = "timer"`) or a
// task-log entry (`logTask("timer", …)`).
bool dottedSymbolForm(const QString &literal, const QString &line) {
    static const QRegularExpression dotted(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z0-9]+)+$"));
    static const QSet<QString> notSymbols = {"nalia", "org", "com", "net", "io"};
    static const QSet<QString> fileKinds = {"json", "wav",     "png", "webp", "ini",   "txt",
                                            "md",   "desktop", "ics", "mp3",  "ogg",   "onnx",
                                            "bin",  "py",      "m3u", "pls",  "qml",   "ttf",
                                            "svg",  "jpg",     "m4a", "list", "params"};
    if (!dotted.match(literal).hasMatch() || line.contains(QStringLiteral("Verb")))
        return false;
    const QStringList parts = literal.split(QLatin1Char('.'));
    return !notSymbols.contains(parts.first()) && !notSymbols.contains(parts.last()) &&
           !fileKinds.contains(parts.last());
}

bool handsOverSymbol(const QString &line) {
    static const QRegularExpression handOver(
        QStringLiteral("\\b(symbol|icon)\\w*\\s*[:=]|[a-z]Symbol\\w*\\s*[:=]|logTask\\("),
        QRegularExpression::CaseInsensitiveOption);
    return handOver.match(line).hasMatch();
}

// Every symbol name the sources use, with the place of its first use.
QMap<QString, QString> symbolNamesInSources() {
    static const QRegularExpression literal(QStringLiteral("\"([a-z][a-z0-9.]*)\""));
    QMap<QString, QString> found;
    QDirIterator files(QStringLiteral(NALIA_SOURCE_DIR), {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int number = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++number;
            if (line.trimmed().startsWith(QStringLiteral("//")))
                continue;
            for (const auto &match : literal.globalMatch(line)) {
                const QString name = match.captured(1);
                if (dottedSymbolForm(name, line) || handsOverSymbol(line))
                    found.insert(name, file.fileName() + ":" + QString::number(number));
            }
        }
    }
    return found;
}

} // namespace

TEST(Symbols, EveryNameUsedInTheSourcesHasAGlyphOfTheIconFont) {
    const QRawFont font = QRawFont::fromFont(QFont(Symbols::fontFamily()));
    ASSERT_EQ(font.familyName(), Symbols::fontFamily()) << "the icon font is not installed";

    const QMap<QString, QString> used = symbolNamesInSources();
    // The scan finds the names the models hand to the views (task log, personas, studio).
    for (const char *known : {"camera.viewfinder", "heart.fill", "cup.and.saucer.fill"})
        EXPECT_TRUE(used.contains(QString::fromLatin1(known))) << known;
    for (auto use = used.cbegin(); use != used.cend(); ++use) {
        const QString glyph = Symbols::glyph(use.key());
        EXPECT_FALSE(glyph.isEmpty()) << "no row for \"" << use.key().toStdString() << "\" ("
                                      << use.value().toStdString() << ")";
    }
    for (const QString &name : Symbols::names()) {
        EXPECT_TRUE(font.supportsCharacter(Symbols::glyph(name).toUcs4().first()))
            << "the font has no glyph for \"" << name.toStdString() << "\"";
    }
}

// "Unpin" beside "Pin", "Mute" beside "Sound": the slashed symbol must not look like the other.
TEST(Symbols, ASlashedSymbolDiffersFromTheSymbolWithoutTheSlash) {
    int pairs = 0;
    for (const QString &name : Symbols::names()) {
        if (!name.contains(QStringLiteral(".slash")))
            continue;
        const QString unslashed = QString(name).remove(QStringLiteral(".slash"));
        if (!Symbols::contains(unslashed))
            continue;
        ++pairs;
        EXPECT_NE(Symbols::glyph(name), Symbols::glyph(unslashed)) << name.toStdString();
    }
    EXPECT_GT(pairs, 0);
}

TEST(Symbols, AnIconDrawsItsGlyphAndAnUnknownNameDrawsNothing) {
    const auto inkIn = [](const QImage &image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) > 128;
        return ink;
    };
    const QByteArray qml = "import QtQuick\nimport Nalia\n"
                           "Rectangle { color: 'black'; property alias symbol: icon.symbol\n"
                           "  SymbolIcon { id: icon; objectName: 'icon'; symbol: 'xmark';\n"
                           "    size: 24; color: 'white'; anchors.centerIn: parent } }";
    for (const auto &[symbol, drawn] : {std::pair{"xmark", true}, {"no.such.symbol", false}}) {
        const auto view = QmlFixture::fromSource(qml, {{"symbol", symbol}}, QSize(48, 48));
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        EXPECT_EQ(inkIn(view->grab()) > 20, drawn) << symbol;
    }
}
