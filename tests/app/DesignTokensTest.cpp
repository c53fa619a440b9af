#include "support/QmlFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The line without a comment that follows its code ("https://…" inside a string stays).
QString withoutComment(const QString &line) {
    bool quoted = false;
    QChar quote;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == QLatin1Char('\\'))
            ++i;
        else if (quoted && c == quote)
            quoted = false;
        else if (!quoted && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            quoted = true, quote = c;
        else if (!quoted && c == QLatin1Char('/') && line.at(i + 1) == QLatin1Char('/'))
            return line.left(i);
    }
    return line;
}

// A value made of numbers alone ("12", "Math.round(10.5)", "3 * 4"), not of a token or a size.
bool numbersAlone(QString value) {
    static const QRegularExpression math(QStringLiteral("\\bMath\\.\\w+"));
    static const QRegularExpression name(QStringLiteral("[A-Za-z_]"));
    value.remove(math);
    return value.contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
           !name.match(value).hasMatch();
}

// What a line of QML sets to a literal where a token of the Theme belongs: a corner radius, a type
// size or a colour. Computed colours (a mix of tokens, a model's accent at an opacity) and
// proportional radii (half the height) are not literals; "transparent" is no colour.
QStringList literalsOn(const QString &line) {
    static const QRegularExpression sized(QStringLiteral(
        "(?<![\\w.])(radius|font\\.pixelSize|font\\.pointSize|pixelSize|pointSize|textSize|"
        "minimumPixelSize|minimumPointSize)\\s*:\\s*([^;,}]+)"));
    static const QRegularExpression colour(QStringLiteral(
        "([\"'])#[0-9A-Fa-f]{3,8}\\1|\\bQt\\.(rgba|rgb|hsla|hsl|hsva|hsv)\\(\\s*[0-9.]"));
    static const QRegularExpression named(QStringLiteral(
        "([\"'])(white|black|red|green|blue|yellow|cyan|magenta|pink|orange|purple|violet|"
        "indigo|gray|grey|gold|silver|brown|navy|teal|lime|maroon|olive|aqua|fuchsia)\\1"));
    const QString code = withoutComment(line);
    QStringList found;
    for (const auto &match : sized.globalMatch(code)) {
        if (numbersAlone(match.captured(2)))
            found << match.captured(0).trimmed();
    }
    for (const auto &match : colour.globalMatch(code))
        found << match.captured(0);
    for (const auto &match : named.globalMatch(code))
        found << match.captured(0);
    return found;
}

struct Use {
    QString place;
    QString literal;
};

// Every such literal in the QML files below `root` but the Theme's own, with the number of
// files read.
std::pair<QList<Use>, int> literalsBelow(const QString &root) {
    QList<Use> uses;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.fileName().endsWith(QStringLiteral("/Theme.qml")) ||
            !file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        int number = 0;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++number;
            for (const QString &literal : literalsOn(line))
                uses.append({file.fileName() + ":" + QString::number(number), literal});
        }
    }
    return {uses, files};
}

} // namespace

TEST(DesignTokens, TheViewsTakeRadiiTypeSizesAndColoursFromTheTheme) {
    const auto [uses, files] = literalsBelow(QStringLiteral(NALIA_SOURCE_DIR));
    EXPECT_GT(files, 50);
    for (const Use &use : uses)
        ADD_FAILURE() << use.place.toStdString() << ": " << use.literal.toStdString();
}

TEST(DesignTokens, TheScanFindsEveryKindOfLiteralAndNothingElse) {
    const struct {
        const char *line;
        bool literal;
    } cases[] = {
        {"radius: 12", true},
        {"    radius: 4.5 // the check box", true},
        {"Rectangle { radius: 6; color: Theme.card }", true},
        {"font.pixelSize: 13", true},
        {"font.pixelSize: Math.round(10.5)", true},
        {"font { pixelSize: 12; bold: true }", true},
        {"minimumPixelSize: 7", true},
        {"textSize: 12", true},
        {"color: \"#FF9500\"", true},
        {"color: '#fff'", true},
        {"color: Qt.rgba(1, 1, 1, 0.08)", true},
        {"color: on ? Theme.gold : Qt.hsla(0.5, 1, 0.5, 1)", true},
        {"color: \"white\"", true},
        {"colors: [a, b, \"pink\"]", true},
        {"radius: Theme.radius", false},
        {"radius: height / 2", false},
        {"radius: 0.28 * square.size", false},
        {"glowRadius: 8", false},
        {"font.pixelSize: Theme.captionSize + 1", false},
        {"color: Qt.rgba(accent.r, accent.g, accent.b, 0.14)", false},
        {"color: Theme.whiteAt(0.08)", false},
        {"color: \"transparent\"", false},
        {"// color: \"white\"", false},
        {"source: \"https://example.org/#fff\" // radius: 3", false},
        {"text: qsTr(\"Say white noise\")", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!literalsOn(QString::fromUtf8(c.line)).isEmpty(), c.literal) << c.line;
}

// A literal planted in a view is found with its place; the Theme's own values are not.
TEST(DesignTokens, APlantedLiteralIsFoundInAViewButNotInTheTheme) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("ui")));
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(root.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    ASSERT_TRUE(
        write(QStringLiteral("ui/Theme.qml"), "QtObject {\n  property color a: \"#123456\"\n}\n"));
    ASSERT_TRUE(write(QStringLiteral("ui/Card.qml"),
                      "Rectangle {\n  radius: Theme.radius\n  radius: 9\n}\n"));
    const auto [uses, files] = literalsBelow(root.path());
    EXPECT_EQ(files, 1);
    ASSERT_EQ(uses.size(), 1);
    EXPECT_TRUE(uses.first().place.endsWith(QStringLiteral("ui/Card.qml:3")));
    EXPECT_EQ(uses.first().literal, QStringLiteral("radius: 9"));
}

// A misspelt token is undefined in QML: a corner of 0, a text in black, with no error.
TEST(DesignTokens, EveryTokenTheViewsNameIsInTheTheme) {
    const auto theme = QmlFixture::fromSource(
        "import QtQuick\nimport Nalia\nQtObject { function has(name) { return Theme[name] !== "
        "undefined } }");
    ASSERT_TRUE(theme->ok()) << theme->errors().toStdString();
    static const QRegularExpression token(QStringLiteral("\\bTheme\\.(\\w+)"));
    QSet<QString> named;
    QDirIterator it(QStringLiteral(NALIA_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            for (const auto &match : token.globalMatch(QString::fromUtf8(file.readAll())))
                named.insert(match.captured(1));
        }
    }
    EXPECT_GT(named.size(), 60);
    for (const QString &name : named) {
        QVariant has;
        QMetaObject::invokeMethod(theme->root(), "has", Q_RETURN_ARG(QVariant, has),
                                  Q_ARG(QVariant, name));
        EXPECT_TRUE(has.toBool()) << "Theme." << name.toStdString();
    }
}
