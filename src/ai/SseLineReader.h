#pragma once

#include <QByteArray>
#include <QList>

// Cuts a byte stream into lines as it arrives. LF, CR and CRLF each end a line, also when the
// CR and the LF come in different reads. Lines are kept as bytes, so a UTF-8 sequence split
// between two reads is whole again by the time its line is handed over.
class SseLineReader {
public:
    // The lines completed by `bytes`, without their line ends.
    QList<QByteArray> feed(const QByteArray &bytes);
    // At the end of the stream: the last line when it had no line end, else nothing.
    QList<QByteArray> finish();

private:
    QByteArray m_partial;
    bool m_afterCarriageReturn = false;
};
