#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads and writes of the user defaults that name their key outside the one class of keys:
// a direct call on the standard object, other than its file-wide state.
QStringList directReadsAndWrites() {
    static const QRegularExpression call(
        QStringLiteral(R"(Preferences::standard\(\)\s*\.\s*(\w+))"));
    static const QStringList fileWide = {"unreadableAtStart", "keptAs", "sync"};
    QStringList found;
    QDirIterator files(QStringLiteral(NALIA_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (path.contains(QStringLiteral("/platform/")) ||
            path.endsWith(QStringLiteral("core/UserDefaults.cpp")) ||
            !file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto &match : call.globalMatch(source))
            if (!fileWide.contains(match.captured(1)))
                found.append(path + u':' + match.captured(1));
    }
    return found;
}

} // namespace

TEST(UserDefaults, OnlyTheOneClassOfKeysReadsAndWritesTheUserDefaults) {
    EXPECT_EQ(directReadsAndWrites(), QStringList());
}
