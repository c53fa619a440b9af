#pragma once

#include <QList>
#include <QString>

// One row of the built-in roster: who the companion can be, how it sounds and looks.
struct NaliaCharacter {
    QString id; // stable key, stored in the user defaults and used for per-character settings
    QString artPrefix; // first part of the art file names; independent of `id`
    QString defaultName;
    QString tagline;
    QString geminiVoice; // empty: the speech chain uses the configured voice
    QString edgeVoice;
    QString persona;
    QString color1; // darker theme colour, "#RRGGBB"
    QString color2;
    QString pronoun; // "she" or "he"

    // The five rows, in display order.
    static const QList<NaliaCharacter> &all();

    // Never fails: the legacy id "c1" and any unknown id give the default character (row 0).
    // The comparison is exact.
    static const NaliaCharacter &byID(const QString &id);

    // The spoken greeting with `name` put in twice; ids outside the roster use the default
    // character's text.
    QString greeting(const QString &name) const;

    // `customName` trimmed of spaces and tabs, or the default name when that leaves nothing.
    QString displayName(const QString &customName) const;

    friend bool operator==(const NaliaCharacter &, const NaliaCharacter &) = default;
};
