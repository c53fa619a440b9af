#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What one HttpsRequest came back with.
struct HttpsAnswer {
    // The HTTP status; 0 when none came.
    int status = 0;
    // The body as it came, except a 2xx body that a body handler took piece by piece.
    QByteArray body;
    // Why no whole answer came (no connection, refused address, time-out, cut off, cancelled),
    // in words without the key or the address's query; empty when it came.
    QString failure;
    // The request's stop token, or the end of its network manager, ended it.
    bool cancelled = false;

    bool arrived() const { return failure.isEmpty(); }
    bool succeeded() const { return arrived() && status >= 200 && status <= 299; }

    // The body as UTF-8 text; nothing when it is not UTF-8.
    std::optional<QString> bodyText() const;
    // "error"."message" of a JSON body, the way Google's services describe a failure; nothing
    // when the body has no such string.
    std::optional<QString> errorMessage() const;
};
