#include "ai/GeminiStreamDecoder.h"
#include "ai/SseLineReader.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Every way the stream can be cut into two reads gives the same lines as one read, also with an
// empty read between them.
QList<QByteArray> linesInTwoReads(const QByteArray &stream, qsizetype cut) {
    SseLineReader reader;
    QList<QByteArray> lines = reader.feed(stream.left(cut));
    lines += reader.feed({});
    lines += reader.feed(stream.mid(cut));
    return lines + reader.finish();
}

struct Decoded {
    QString text;
    QStringList growth;
};

Decoded decodeInPieces(const QByteArray &stream, qsizetype pieceSize) {
    Decoded decoded;
    GeminiStreamDecoder decoder([&decoded](const QString &soFar) { decoded.growth.append(soFar); });
    for (qsizetype at = 0; at < stream.size(); at += pieceSize)
        decoder.feed(stream.mid(at, pieceSize));
    decoder.finish();
    decoded.text = decoder.text();
    return decoded;
}

QByteArray event(const QByteArray &partsJson) {
    return "data: {\"candidates\":[{\"content\":{\"parts\":" + partsJson + "}}]}";
}

} // namespace

TEST(SseLineReader, EndsLinesAtLfCrAndCrlfWhereverTheReadsAreCut) {
    const QByteArray stream = "one\r\ntwo\rthree\n\nfour\r\rfive";
    const QList<QByteArray> expected = {"one", "two", "three", "", "four", "", "five"};
    for (qsizetype cut = 0; cut <= stream.size(); ++cut)
        EXPECT_EQ(linesInTwoReads(stream, cut), expected) << "cut at " << cut;
}

TEST(SseLineReader, KeepsAUtf8SequenceSplitAcrossReadsWhole) {
    const QByteArray stream = QStringLiteral("café 😀\n").toUtf8();
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        const QList<QByteArray> lines = linesInTwoReads(stream, cut);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(QString::fromUtf8(lines.first()), QStringLiteral("café 😀"));
    }
}

TEST(SseLineReader, HandsOverALastLineWithoutLineEndOnlyAtTheEnd) {
    SseLineReader reader;
    EXPECT_TRUE(reader.feed("data: x").isEmpty());
    EXPECT_EQ(reader.finish(), QList<QByteArray>{"data: x"});
    EXPECT_TRUE(reader.finish().isEmpty());
}

TEST(GeminiStreamDecoder, TakesTextOnlyFromDataLinesWithUsableCandidates) {
    const struct {
        QByteArray line;
        QString text;
    } cases[] = {
        {event(R"([{"text":"Hel"},{"text":"lo"}])"), "Hello"},
        {event(R"([{"text":"plan","thought":true},{"text":"answer"}])"), "answer"},
        {event(R"([{"text":"a","thought":false},{"text":"b","thought":1}])"), "ab"},
        {event(R"([{"inlineData":{}},{"text":7},{"text":"x"}])"), "x"},
        {"data:\t{\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"tabs\"}]}}]} \t", "tabs"},
        {"data: {\"candidates\":[]}", ""},
        {"data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"x\"}, 3]}}]}", ""},
        {"data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"x\"}]}}, 1]}", ""},
        {"data: {\"candidates\":[{\"content\":\"text\"}]}", ""},
        {"data: [1, 2]", ""},
        {"data: {not json", ""},
        {"Data: " + event(R"([{"text":"x"}])").mid(6), ""},
        {" data: " + event(R"([{"text":"x"}])").mid(6), ""},
        {"event: message", ""},
        {": keep-alive", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeminiStreamDecoder::eventText(c.line), c.text) << c.line.toStdString();
}

TEST(GeminiStreamDecoder, ReportsEachEventThatAddsTextWithTheWholeTextSoFar) {
    const QByteArray stream = event(R"([{"text":"[Hap"}])") + "\n\n" + ": comment\n" +
                              event(R"([{"text":"x","thought":true}])") + "\n" +
                              event(R"([{"text":"py] Hi"}])") + "\r\n";
    const Decoded decoded = decodeInPieces(stream, stream.size());
    EXPECT_EQ(decoded.growth, (QStringList{"[Hap", "[Happy] Hi"}));
    EXPECT_EQ(decoded.text, QStringLiteral("[Happy] Hi"));
}

TEST(GeminiStreamDecoder, GivesTheSameResultForOneByteReadsAsForOneRead) {
    const QByteArray stream = event(R"([{"text":"[Excited] Café "}])") + "\r\n\r\n" +
                              event(R"([{"text":"time 😀 "}])") + "\r" + event(R"([{"text":"ok"}])");
    const Decoded whole = decodeInPieces(stream, stream.size());
    const Decoded bytes = decodeInPieces(stream, 1);
    EXPECT_EQ(bytes.text, whole.text);
    EXPECT_EQ(bytes.growth, whole.growth);
    EXPECT_EQ(whole.text, QStringLiteral("[Excited] Café time 😀 ok"));
}
