#pragma once

#include <QList>
#include <QString>

// One of the built-in studio loops: what the player shows and what the synthesiser plays.
struct StudioTrack {
    QString id;
    QString title;
    QString artist;
    QString genre;
    QString icon;
    // Chords in order of play, each lowest note first (Hz); the loop gives each an equal share.
    QList<QList<double>> freqs;
    // Frequency of the slow swell of the loop's loudness (Hz).
    double tempo = 0;

    bool operator==(const StudioTrack &) const = default;

    // The four loops, in the order other code indexes them.
    static const QList<StudioTrack> &all();
};
