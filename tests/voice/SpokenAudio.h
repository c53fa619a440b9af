#pragma once

#include <QString>
#include <vector>

class QProcess;
class QTemporaryDir;

// Speech for the recognition tests, synthesised with espeak-ng: as 16 kHz mono samples, or
// played into the test desktop's virtual microphone.
namespace SpokenAudio {

// The words the test grammar knows; tests say only sentences of it.
QString testGrammar();
// Makes every speech manager made from now on in this process recognise with the test grammar.
void useTestGrammarInTheApp();

std::vector<qint16> samples(const QString &sentence);
// Plays the sentence into the microphone's feed sink and returns when it has been played.
void playIntoMicrophone(const QString &sentence);
// Starts playing the sentence into the microphone's feed sink; it plays while `player` lives.
void startPlayingIntoMicrophone(QProcess &player, const QTemporaryDir &folder,
                                const QString &sentence);
// Plays loud noise into the microphone for the given time, without waiting for it.
void startNoiseIntoMicrophone(double seconds);

} // namespace SpokenAudio
