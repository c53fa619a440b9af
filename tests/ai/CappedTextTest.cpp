#include "ai/CappedText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CappedText, KeepsWholeCharactersUpToItsBoundInUtf8Bytes) {
    struct Case {
        QStringList pieces;
        QString kept;
        bool cut;
    };
    const QString grin = QStringLiteral("😀"); // four bytes, two UTF-16 units
    const QString lone(QChar(0xD83D));        // written as three bytes
    const QList<Case> cases = {
        {{"abc", "de"}, "abcde", false},
        {{"abcdef"}, "abcde", true},
        {{"abc", "é"}, "abcé", false}, // é is two bytes: five in all
        {{"abcd", "é"}, "abcd", true}, // no half of an é
        {{"a", grin}, "a" + grin, false},
        {{"ab", grin}, "ab", true}, // no half of a surrogate pair
        {{"ab", lone, "x"}, "ab" + lone, true},
        {{"abcde", "", "x", "f"}, "abcde", true},
    };
    for (const Case &c : cases) {
        CappedText text(5);
        for (const QString &piece : c.pieces)
            text.append(piece);
        EXPECT_EQ(text.text(), c.kept) << c.pieces.join('|').toStdString();
        EXPECT_EQ(text.cut(), c.cut) << c.pieces.join('|').toStdString();
    }
}
