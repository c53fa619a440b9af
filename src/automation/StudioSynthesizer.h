#pragma once

#include "automation/StudioTrack.h"

#include <QByteArray>

// Renders a studio track into its 16-second loop: a soft chord pad with decaying overtones,
// a sub-octave bass with a slow tremolo, a swell at the track's tempo and a faint noise bed.
// Every chord fades in and out, so the loop starts and ends in silence and repeats cleanly.
namespace StudioSynthesizer {

constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int loopFrames = 705600;

// A complete 44.1 kHz stereo 16-bit WAV file. A pure function of the track: the same track
// always gives the same bytes. A track without chords gives the noise bed alone.
QByteArray synthesizeStudioLoop(const StudioTrack &track);

} // namespace StudioSynthesizer
