/*
 * Keeps one process-wide error text behind a getter and a setter, without any locking.
 */
#include "ai/LastToolError.h"

namespace MacControl {

namespace {

QString &storedToolError() {
    static QString text;
    return text;
}

} // namespace

QString lastToolError() {
    return storedToolError();
}

void setLastToolError(const QString &text) {
    storedToolError() = text;
}

} // namespace MacControl
