/*
 * Runs a fixed list of speech cases one after another on a shared speech manager and builds a text
 * report from what the mouth did. For each case, report passes the start function to sample, which
 * polls until speech begins and records frames until it ends, and caseLines then turns the
 * recording into text. The character-store checks follow once the cases are over, and cleanUp
 * resets the selection and expression they changed. Each sampling also adds a line to m_debug,
 * which is printed last and so must be read after all the cases.
 */
#include "diagnostics/LipSyncHarness.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaCharacter.h"
#include "diagnostics/DiagnosticReports.h"
#include "diagnostics/LipSyncAnalysis.h"
#include "platform/ChildProcess.h"
#include "platform/ClipPlayer.h"
#include "platform/PlatformWords.h"
#include "voice/SpeechManager.h"
#include "voice/SystemVoice.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QFile>
#include <QTimer>

using namespace std::chrono_literals;

const QString LipSyncHarness::testSentence = QStringLiteral(
    "Hey there! I'm testing my mouth movement. Let's play some music and take a note together.");

namespace {

const QString arrow = QStringLiteral("\u2192");

QString wavPath() {
    return DiagnosticReports::keptFilePath(QStringLiteral("nalia_lip.wav"));
}

// With espeak-ng, -w names the file to write instead of playing aloud; another tool set in the
// options has to accept the same arguments.
QStringList speechToolArguments(const QString &wavPath) {
    return {QStringLiteral("-w"), wavPath, LipSyncHarness::testSentence};
}

QString header() {
    return QStringLiteral("LIP-SYNC HARNESS ") +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" +0000\n");
}

// Prints the expected outcome beside the observed one without comparing them, so the reader of the
// report does the judging.
QString holdLine(FaceExpression during, FaceExpression after) {
    return QStringLiteral("expression hold: during=") + during.rawValue() +
           QStringLiteral(" after 1.3s=") + after.rawValue() + QStringLiteral(" (expect laugh ") +
           arrow + QStringLiteral(" neutral)\n");
}

QString debugSection(const QString &debug) {
    return QStringLiteral("DEBUG\n") + debug;
}

QString yesNo(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The speech manager, store and art are kept as references and must outlive the harness and any of
// its coroutines still waiting.
LipSyncHarness::LipSyncHarness(SpeechManager &speech, CharacterStore &characters, CharacterArt &art,
                               Options options)
    : m_speech(speech)
    , m_characters(characters)
    , m_art(art)
    , m_options(std::move(options)) {
}

// The start function is taken by value so that the coroutine holds its own copy across the waits.
QCoro::Task<QList<int>> LipSyncHarness::sample(double maxSeconds, std::function<void()> start) {
    start();
    // The counters add up nominal steps and never read a clock, so a slow machine stretches
    // real time without changing the figures.
    double waited = 0;
    if (!m_speech.isSpeaking()) {
        // At least one 50 ms step passes here, even with a wait limit of zero; speech that began
        // inside start skips the loop and reports a wait of 0.00.
        do {
            co_await QCoro::sleepFor(50ms);
            waited += 0.05;
        } while (!m_speech.isSpeaking() && waited < m_options.waitLimitSeconds);
    }
    QList<int> recording;
    double elapsed = 0;
    // Each frame is read before the pause, so the first value belongs to the moment speech was
    // noticed. With a limit of 14 seconds the loop stores at most 425 values, since 424 steps add
    // up to 13.992.
    while (m_speech.isSpeaking() && elapsed < maxSeconds) {
        recording.append(m_speech.mouthFrame());
        co_await QCoro::sleepFor(33ms);
        elapsed += 0.033;
    }
    m_debug += debugLine(waited);
    co_return recording;
}

QString LipSyncHarness::debugLine(double waited) const {
    // Read after the recording, so "true" marks audio that outlived it.
    const ClipPlayer *player = m_speech.audioPlayer();
    const bool active = (player && player->isPlaying()) || m_speech.synthesizer().isSpeaking();
    const QStringList stops = m_speech.diagnostics().stopLog();
    return QStringLiteral("  [waited ") + QString::number(waited, 'f', 2) +
           QStringLiteral("s, active=") + yesNo(active) + QStringLiteral(", stops=") +
           DiagnosticReports::quotedList(stops.mid(std::max<qsizetype>(0, stops.size() - 3))) +
           QStringLiteral("]\n");
}

void LipSyncHarness::speakBackup(const QString &engine) {
    // Whatever is still speaking is stopped before a new speech token is drawn for the backup
    // voice.
    m_speech.stopSpeaking();
    m_speech.speakBackup(testSentence, NaliaEmotion::happy, m_speech.advanceSpeechToken(), engine);
}

// The order matters: report adds the stuck-guard line to the case at index 1, the dead level
// meter, so moving the cases means changing that index too. The functions capture the harness
// pointer and their own copy of the WAV bytes, and only the cases flagged true get a "spoken by"
// line.
QList<LipSyncHarness::Case> LipSyncHarness::cases(const QByteArray &wav) {
    return {
        {QStringLiteral("gemini-path (WAV envelope)"),
         [=, this] { m_speech.diagnostics().testPlayWAV(wav, false); }},
        {QStringLiteral("dead level meter (guard)"),
         [=, this] { m_speech.diagnostics().testPlayWAV(wav, true); }},
        {QStringLiteral("edge"), [this] { speakBackup(QStringLiteral("edge")); }, true},
        {QStringLiteral("kokoro"), [this] { speakBackup(QStringLiteral("kokoro")); }, true},
        {PlatformWords::said(QStringLiteral("system (Mac voice)")),
         [this] { speakBackup(QStringLiteral("system")); }, true},
        {QStringLiteral("race (system \u2192 new reply mid-speech)"),
         [=, this] {
             speakBackup(QStringLiteral("system"));
             // The 600 ms run from the request, not from the first sound, and fire while sample is
             // already polling, so one recording can span both voices. Tying the timer to the
             // speech manager drops the call if that object is destroyed first.
             QTimer::singleShot(600ms, &m_speech,
                                [=, this] { m_speech.diagnostics().testPlayWAV(wav, false); });
         }},
    };
}

QCoro::Task<QByteArray> LipSyncHarness::testWAV() {
    const QString path = wavPath();
    const ChildProcessResult spoken = co_await ChildProcess::run(
        m_options.speechTool, speechToolArguments(path), m_options.speechToolLimit);
    // A file from an earlier run is not this sentence's audio.
    QFile file(path);
    // The tool's result is checked before the file is opened. Any failure gives an empty array,
    // and the WAV cases still run with it.
    if (!spoken.succeeded() || !file.open(QIODevice::ReadOnly))
        co_return QByteArray();
    co_return file.readAll();
}

// A laugh shown for 1.0 s is read at once and again after 1.3 s, which is 0.3 s past its end. Both
// reads pass the same emotion, so a difference comes from the passing of time.
QCoro::Task<QString> LipSyncHarness::expressionHold() {
    m_characters.unstick();
    m_characters.show(FaceExpression::laugh, 1.0);
    const FaceExpression during =
        m_characters.effective(NaliaEmotion::confident, QDateTime::currentDateTime());
    co_await QCoro::sleepFor(1300ms);
    const FaceExpression after =
        m_characters.effective(NaliaEmotion::confident, QDateTime::currentDateTime());
    co_return holdLine(during, after);
}

// Asks for the displayed face, not the effective one that expressionHold reads. The 30 s hold
// cannot run out before the read on the next statement, and the speaking flag stays set until
// cleanUp.
QString LipSyncHarness::talkingSubstituteOfLeo() {
    m_characters.setSpeaking(true);
    // Selecting clears the expression, so the laugh is put on afterwards.
    m_characters.setSelectedID(QStringLiteral("c2"));
    m_characters.show(FaceExpression::laugh, 30.0);
    const FaceExpression drawn =
        m_characters.displayed(NaliaEmotion::confident, QDateTime::currentDateTime());
    return QStringLiteral("speaking with laugh on Leo draws: ") + drawn.rawValue() +
           QLatin1Char('\n');
}

void LipSyncHarness::cleanUp() {
    m_characters.setSpeaking(false);
    m_characters.show(std::nullopt, 0);
    m_characters.setSelectedID(NaliaCharacter::all().first().id);
}

// Muting comes before anything is played, and the WAV is made once, ahead of the cases that share
// it. Because m_debug is only appended to, a second call on the same harness would repeat the
// first run's lines.
QCoro::Task<QString> LipSyncHarness::report() {
    m_speech.diagnostics().setTestMute(true);
    co_await QCoro::sleepFor(m_options.settle);
    m_speech.stopSpeaking();
    QString report = header();
    for (const NaliaCharacter &character : NaliaCharacter::all())
        report += LipSyncAnalysis::substitutesLine(m_art, character);

    const QByteArray wav = co_await testWAV();
    const QList<Case> all = cases(wav);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Waiting here for each recording keeps the cases from overlapping on the one speech
        // manager.
        const QList<int> recording = co_await sample(m_options.maxSeconds, all.at(i).start);
        report += caseLines(all.at(i), recording, i == 1);
    }

    report += co_await expressionHold();
    report += talkingSubstituteOfLeo();
    cleanUp();
    co_return report + debugSection(m_debug);
}

QString LipSyncHarness::caseLines(const Case &spoken, const QList<int> &recording,
                                  bool withStuckGuard) const {
    QString lines = LipSyncAnalysis::analyse(m_art, spoken.name, recording);
    if (withStuckGuard)
        lines += QStringLiteral("   stuck-guard resets so far: ") +
                 QString::number(m_speech.diagnostics().stuckResets()) + QLatin1Char('\n');
    // The backup chain falls back to the system voice where a tool is not installed.
    if (spoken.backupVoice && !recording.isEmpty())
        lines += QStringLiteral("   spoken by: ") + m_speech.voiceStatus() + QLatin1Char('\n');
    return lines;
}

// The path is taken by value because it is needed only after the long wait for the report.
QCoro::Task<> LipSyncHarness::run(QString out) {
    DiagnosticReports::write(out, co_await report());
}
