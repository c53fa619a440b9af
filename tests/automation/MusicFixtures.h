#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/QtPrinters.h"

class FakeHttpServer;

// Small fixtures shared by the music tests.
namespace MusicFixtures {

// Fills the music folder with a few 30-second tone files (OGG with title and artist tags,
// one untagged WAV named "Artist - Title") and a playlist "Road Trip.m3u" of three of them.
// Answers the folder.
QString makeMusicFolder();

// Records what this process plays into the null sink for `milliseconds` (through the monitor
// of its own playback stream, so other programs' audio does not count) and answers the
// loudness, the root mean square of the samples (0 to 32768); 0 when it plays nothing.
double ownPlaybackLoudness(int milliseconds);

// Stops the test desktop's media player, so that a song an earlier test left playing is not
// read back as this test's.
void stopDesktopPlayer();

// Makes the server the music catalog's search service (for this process; the address is
// read once) answering every search with `body`.
void serveCatalog(FakeHttpServer &server, const QByteArray &body);
// The searches the catalog received: path and query, as sent.
QStringList catalogSearches(const FakeHttpServer &server);

} // namespace MusicFixtures
