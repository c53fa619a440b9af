#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares. A target is one function, LLVMFuzzerTestOneInput, built twice:
// with libFuzzer (make fuzz, clang, address and undefined-behaviour checks), and in the normal
// build as a program that replays the target's seed corpus (part of make test).

// Stops the run loudly when a promise of the code under test does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace FuzzInput {

inline QByteArray bytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as UTF-16 code units, two bytes each, so that every text a string can hold (half
// surrogate pairs too) is reachable.
inline QString utf16(const uint8_t *data, size_t size) {
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

} // namespace FuzzInput
