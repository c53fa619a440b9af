// The server-sent-events line reader and the Gemini stream decoder: however the body is cut
// into reads (empty ones included), the lines and the text are those of one whole read.
#include "FuzzCheck.h"
#include "ai/GeminiStreamDecoder.h"
#include "ai/SseLineReader.h"

#include <QStringList>

namespace {

QList<QByteArray> linesInOneRead(const QByteArray &body) {
    SseLineReader reader;
    QList<QByteArray> lines = reader.feed(body);
    return lines + reader.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the size of the reads.
    const qsizetype readSize = data[0] % 16 + 1;
    const QByteArray body = FuzzInput::bytes(data + 1, size - 1);

    SseLineReader reader;
    QList<QByteArray> lines;
    QStringList growth;
    GeminiStreamDecoder decoder([&growth](const QString &soFar) { growth.append(soFar); });
    for (qsizetype at = 0; at < body.size(); at += readSize) {
        lines += reader.feed(body.mid(at, readSize));
        lines += reader.feed({});
        decoder.feed(body.mid(at, readSize));
    }
    lines += reader.finish();
    decoder.finish();
    FUZZ_CHECK(lines == linesInOneRead(body));

    GeminiStreamDecoder whole(nullptr);
    whole.feed(body);
    whole.finish();
    FUZZ_CHECK(decoder.text() == whole.text());
    FUZZ_CHECK(growth.isEmpty() ? whole.text().isEmpty() : growth.last() == whole.text());
    return 0;
}
