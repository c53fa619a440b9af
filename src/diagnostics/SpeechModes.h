#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

// The launch modes that exercise the voice.
namespace SpeechModes {

// Speaks a test sentence with `engine` ("real" for the whole chain, else that backup engine)
// on the companion's speech manager, watches it until it falls silent (at most 25 s) and
// gives the two report lines: the output device and engine, then what spoke and how far the
// audio got.
QCoro::Task<QString> speakTest(QString engine);

// Proves the configured key reaches the cloud: a two-turn chat whose second answer needs the
// first, one synthesised sentence saved and measured, and the cooldown of every speech model.
// Prints each line as it comes; true when every step passed.
QCoro::Task<bool> selfTest(std::function<void(const QString &)> print);

} // namespace SpeechModes
