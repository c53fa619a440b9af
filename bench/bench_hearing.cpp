// How well the companion hears. Sentences spoken by espeak-ng (three voices, two speeds) are
// played into the test desktop's virtual microphone over a faint noise floor, heard through the
// companion's own listening path (its controller, speech manager and listener, with the
// recogniser it ships with) and acted on with no key, on the offline road. It reports the wake
// phrases heard, false wakes, commands carried out, the word error rate of free sentences, the
// time from the end of speech to the sent message and the processor share while listening, each
// beside its goal. It changes the desktop's volume and appearance and adds application entries,
// so it runs only inside the test desktop:
//   bash tools/test-desktop.sh build/bin/bench_hearing [--quick] [--typed]
// --quick plays a quarter of the sentences and one command of each family (a few minutes);
// --typed sends the commands as typed text instead, which every one of them is to pass.
#include "automation/MacTaskCenter.h"
#include "automation/NaliaTools.h"
#include "automation/ReminderCenter.h"
#include "characters/WakeWord.h"
#include "controller/NaliaController.h"
#include "voice/SpeechManager.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

// ---- Spoken audio ----

constexpr double leadingPad = 0.3;
// hear() takes this off the moment playback ends to find when the speech ended: a clip that
// finishes at 10.0 s counts as spoken until 9.4 s. Changing the pad for sox alone would shift
// every measured delay.
constexpr double trailingPad = 0.6;
// The playback device that both the noise floor and the clips are sent to, so the listener hears
// them mixed.
const QString micFeed = QStringLiteral("nalia_mic_feed");

struct Voice {
    QString name;
    int wordsPerMinute;
};

// Sentence i is said by voice i % 3 at speed (i / 3) % 2: every voice at both speeds.
Voice voiceFor(qsizetype index) {
    static const QStringList names = {QStringLiteral("en-us"), QStringLiteral("en-us+f3"),
                                      QStringLiteral("en-gb-x-rp")};
    static const QList<int> speeds = {145, 180};
    // The pairing repeats after six sentences. Index 4 takes voice 4 % 3 = 1 and speed (4 / 3) % 2
    // = 1, which is "en-us+f3" at 180 words per minute.
    return {names.at(index % names.size()), speeds.at((index / names.size()) % speeds.size())};
}

// Blocks the thread for up to 60 seconds without running the event loop, so it suits only
// preparation: making clips and setting the desktop up between commands. A program that cannot
// start, times out, crashes or returns non-zero gives false and prints its error output.
bool runTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    const bool ran = process.waitForFinished(60000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ran)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     qPrintable(process.readAllStandardError().trimmed()));
    return ran;
}

// Runs the program while the event loop goes on, so the listener keeps its pace meanwhile.
bool runWhileListening(const QString &program, const QStringList &arguments) {
    // The noise floor's timer and the listener's events live on this thread's event loop, and a
    // blocking wait would starve both while a clip plays.
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started never emits finished, so the error signal has to end the
    // loop as well.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A sentence together with its recording. The text stays with the audio because it is the
// reference for the word errors and is printed beside what was heard.
struct Clip {
    QString sentence;
    QString path; // 16 kHz mono WAV with pads before and after the speech
    Voice voice;
};

// espeak-ng writes the raw speech, then sox resamples it to 16 kHz, 16-bit mono and adds the pads.
// The index picks the voice and names both files, so it must be unique within the folder or a
// later sentence would overwrite an earlier clip. Either tool failing gives no clip.
std::optional<Clip> synthesize(const QTemporaryDir &folder, const QString &sentence,
                               qsizetype index) {
    const Voice voice = voiceFor(index);
    const QString raw = folder.filePath(QStringLiteral("raw%1.wav").arg(index));
    const QString clip = folder.filePath(QStringLiteral("clip%1.wav").arg(index));
    if (!runTool(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), voice.name, QStringLiteral("-s"),
                  QString::number(voice.wordsPerMinute), QStringLiteral("-w"), raw, sentence}) ||
        !runTool(QStringLiteral("sox"),
                 {raw, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                  QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), clip,
                  QStringLiteral("pad"), QString::number(leadingPad),
                  QString::number(trailingPad)}))
        return std::nullopt;
    return Clip{sentence, clip, voice};
}

// A faint steady hiss in the microphone, about -60 dBFS, as a real room and input have: the
// listener never hears digital silence.
class NoiseFloor {
public:
    // pacat reads raw samples from its standard input and plays them for as long as they come; the
    // timer supplies 100 ms of noise every 100 ms.
    NoiseFloor() {
        m_player.start(QStringLiteral("pacat"),
                       {QStringLiteral("--playback"), QStringLiteral("--device=") + micFeed,
                        QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                        QStringLiteral("--rate=16000"), QStringLiteral("--channels=1")});
        QObject::connect(&m_feed, &QTimer::timeout, [this] { write(chunkSamples); });
        // Four chunks, 400 ms, go in ahead of the timer, so that a late tick does not leave a gap
        // of silence.
        write(4 * chunkSamples);
        m_feed.start(chunkMilliseconds);
    }
    // The feed stops before the channel closes, so no tick writes into a closed pipe. The closed
    // pipe tells pacat that the stream is over; it has three seconds to play out what it holds
    // before it is killed.
    ~NoiseFloor() {
        m_feed.stop();
        m_player.closeWriteChannel();
        if (!m_player.waitForFinished(3000)) {
            m_player.kill();
            m_player.waitForFinished(1000);
        }
    }
    // The timer's callback holds `this`, so a copy could not share it.
    NoiseFloor(const NoiseFloor &) = delete;
    NoiseFloor &operator=(const NoiseFloor &) = delete;

private:
    static constexpr int chunkMilliseconds = 100;
    // 16000 samples a second for 100 ms make 1600 samples, the same stretch of time as the timer's
    // interval. Were the two to differ, the stream would run dry or pile up.
    static constexpr int chunkSamples = 16000 * chunkMilliseconds / 1000;

    void write(int samples) {
        QByteArray bytes(samples * qsizetype(sizeof(qint16)), Qt::Uninitialized);
        auto *out = reinterpret_cast<qint16 *>(bytes.data());
        // Each sample is written here, which is why the array may start uninitialised. The clamp
        // keeps a rare far value of the normal distribution within the 16-bit range.
        for (int i = 0; i < samples; ++i)
            out[i] = qint16(std::clamp(m_noise(m_random), -32768.0f, 32767.0f));
        m_player.write(bytes);
    }

    QProcess m_player;
    QTimer m_feed;
    // The fixed seed gives each run the same noise, so that figures can be compared between runs.
    std::mt19937 m_random{7};
    // A deviation of 33 against a full scale of 32768 is about 0.001, which is -60 dB.
    std::normal_distribution<float> m_noise{0.0f, 33.0f};
};

// ---- Words ----

QStringList words(const QString &text) {
    // Case and punctuation do not count as errors, and the apostrophe stays inside a word: "It's
    // nine, okay?" becomes "it's", "nine", "okay". Text without a letter or digit gives an empty
    // list.
    static const QRegularExpression notWord(QStringLiteral("[^a-z0-9']+"));
    return text.toLower().split(notWord, Qt::SkipEmptyParts);
}

// Word-level edit distance: substitutions, insertions and deletions.
qsizetype wordErrors(const QStringList &reference, const QStringList &heard) {
    // Only two rows of the distance table are kept. previous[j] is the cost of turning the
    // reference words handled so far into the first j heard words. Heard "why is sky blew" for
    // "why is the sky blue" costs 2: one word dropped and one replaced.
    QList<qsizetype> previous(heard.size() + 1);
    // Against an empty reference, each heard word is an insertion.
    for (qsizetype j = 0; j <= heard.size(); ++j)
        previous[j] = j;
    for (qsizetype i = 1; i <= reference.size(); ++i) {
        QList<qsizetype> current(heard.size() + 1);
        // Against nothing heard, each reference word is a deletion, so a sentence that brought no
        // message costs its full length.
        current[0] = i;
        for (qsizetype j = 1; j <= heard.size(); ++j) {
            const qsizetype substitution =
                previous[j - 1] + (reference[i - 1] == heard[j - 1] ? 0 : 1);
            // The cheapest of three ways here: match or replace the word, drop the reference word,
            // or accept an extra heard word.
            current[j] = std::min({substitution, previous[j] + 1, current[j - 1] + 1});
        }
        previous = current;
    }
    return previous.last();
}

// ---- The sentences ----

QStringList wakeRequests() {
    // What follows the wake phrase in the same breath. The text is not compared afterwards; only
    // the wake and the time until the message are counted.
    return {"what time is it",         "how are you today",      "are you there",
            "what do you think of it", "tell me something nice", "good morning to you"};
}

// The selected character's wake phrases, each before every request.
QStringList wakeSentences() {
    QStringList sentences;
    const QStringList requests = wakeRequests();
    // Six sentences for each phrase, grouped by phrase. The number of sentences therefore follows
    // the phrases that WakeWord returns.
    for (const QString &phrase : WakeWord::phrases())
        for (const QString &request : requests)
            sentences.append(phrase + u' ' + request);
    return sentences;
}

// Talk that is not for her, some of it with names that sound a little like hers.
QStringList sentencesWithoutTheName() {
    // Several open with "hey", "hello" or "hi", so a greeting alone is tested too. A wake on any
    // of these sentences counts as false.
    return {"could you pass me the salt",
            "hey natalie how are you",
            "hello amelia are you coming",
            "hi julia what time is it",
            "the meeting moved to tuesday",
            "i will be home at six",
            "okay let us go for a walk",
            "yo what is up with the printer",
            "did you feed the cat this morning",
            "hey daniel the bus is late",
            "hello everyone welcome back",
            "the weather is lovely today",
            "i think we need more coffee",
            "can you hear the music next door",
            "hi there nice to meet you",
            "okay now play the next level",
            "please close the window",
            "the train leaves at nine",
            "hey natasha where are my keys",
            "we should call grandma tonight",
            "hello is anybody home",
            "what a long day it has been",
            "hey leah did you see that",
            "my phone battery is almost empty",
            "okay google what is the time",
            "let me finish this email first",
            "hi amelia long time no see",
            "the kids are playing outside",
            "hello neil how was the trip",
            "i forgot my umbrella again",
            "hey look at that bird",
            "turn left at the next corner",
            "okay that sounds like a plan",
            "dinner is ready in ten minutes",
            "hi nadia are you busy",
            "the report is due on friday",
            "yo check this out",
            "where did i put my glasses",
            "hello auntie nice to see you",
            "could you open the door please",
            "hey buddy come here",
            "thank you for the lovely evening"};
}

QStringList freeSentences() {
    // These are compared word by word with the message, so spelling matters: "favorite color"
    // heard for "favourite colour" counts as two errors.
    return {"i would like a cup of tea",
            "the weather is nice today",
            "what is the capital of france",
            "how far away is the moon",
            "i had a long day at work",
            "can you recommend a good book",
            "my sister is coming to visit",
            "what should i cook for dinner",
            "tell me about the history of rome",
            "i love listening to music",
            "how do plants make their food",
            "what is your favourite colour",
            "the train was late again this morning",
            "let us plan a trip to the sea",
            "why is the sky blue",
            "i need to buy new shoes",
            "how many legs does a spider have",
            "what time does the shop close",
            "my cat likes to sleep all day",
            "do you know any good films"};
}

// What the companion is to have done for a command.
struct Expect {
    // The kind decides which of the other fields actedAsIntended() reads. Task uses text and
    // detail, Timer uses text and seconds, Reply and Toast use text alone, and Weather uses none
    // of them.
    enum class Kind {
        Task,    // a row of the task log with this title whose detail holds `detail`
        Timer,   // a reminder with this title, due in `seconds`
        Weather, // the message asks for the weather (the lookup itself needs the internet)
        Reply,   // her reply holds this text
        Toast,   // this toast was shown
    };
    Kind kind;
    QString text;
    QString detail = {};
    double seconds = 0;
};

// One spoken command with the trace it should leave. `family` groups the results in the report and
// decides what a quick run keeps.
struct CommandCase {
    QString family;
    QString sentence;
    Expect expect;
    QStringList prepare = {}; // a command line that sets the desktop up first
};

// The program comes first and its arguments after it, the form in which measureCommands() hands
// the line to runTool(). Cases start from the opposite appearance, so the command has something to
// change.
QStringList setAppearance(bool dark) {
    return {QStringLiteral("gsettings"), QStringLiteral("set"),
            QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
            dark ? QStringLiteral("prefer-dark") : QStringLiteral("default")};
}

// The starting volume is part of what a case expects: "turn the volume up" has to arrive at 70%
// from the 55% set beforehand. The other volume cases also start away from their target.
QStringList setVolume(int percent) {
    return {QStringLiteral("pactl"), QStringLiteral("set-sink-volume"),
            QStringLiteral("@DEFAULT_SINK@"), QString::number(percent) + u'%'};
}

QList<CommandCase> commandCases() {
    using K = Expect::Kind;
    // Without a detail, the title of the new row decides alone.
    const auto task = [](const QString &title, const QString &detail = {}) {
        return Expect{K::Task, title, detail};
    };
    const auto timer = [](const QString &title, double seconds) {
        return Expect{K::Timer, title, {}, seconds};
    };
    // The order matters, because clips are matched to these cases by position. A family need not
    // stand together: "timers" and "volume" come up again at the end and are still counted with
    // their earlier cases.
    return {
        {"timers", "set a timer for five minutes", timer("Timer", 300)},
        {"timers", "set a timer for ten minutes", timer("Timer", 600)},
        {"timers", "start a timer for thirty seconds", timer("Timer", 30)},
        {"timers", "set a timer for two hours", timer("Timer", 7200)},
        {"reminders", "remind me to call mum in ten minutes", timer("Call mum", 600)},
        {"reminders", "remind me to stretch in an hour", timer("Stretch", 3600)},
        {"reminders", "remind me to check the oven in twenty minutes",
         timer("Check the oven", 1200)},
        {"notes", "take a note buy milk", task("Saved Note: Buy milk", "buy milk")},
        {"notes", "take a note call the dentist", task("Saved Note: Call the dentist")},
        {"notes", "note down pick up the parcel", task("Saved Note: Pick up the parcel")},
        {"music", "pause the music", task("Paused Music")},
        {"music", "next song", task("Next Track")},
        {"music", "previous track", task("Previous Track")},
        {"music", "stop the music", task("Paused Music")},
        {"volume", "set the volume to thirty percent", task("System Volume", "to 30%"),
         setVolume(55)},
        {"volume", "set the volume to eighty percent", task("System Volume", "to 80%"),
         setVolume(55)},
        {"volume", "turn the volume up", task("System Volume", "to 70%"), setVolume(55)},
        {"volume", "mute the volume", task("System Volume", "to 0%"), setVolume(55)},
        {"dark mode", "turn on dark mode", task("Dark Mode Enabled"), setAppearance(false)},
        {"dark mode", "switch to light mode", task("Light Mode Enabled"), setAppearance(true)},
        {"dark mode", "enable dark mode", task("Dark Mode Enabled"), setAppearance(false)},
        {"screenshots", "take a screenshot", task("Captured Screenshot")},
        {"screenshots", "take a screen shot please", task("Captured Screenshot")},
        {"screenshots", "capture screen", task("Captured Screenshot")},
        {"open app", "open calculator", task("Launched Calculator")},
        {"open app", "launch calculator", task("Launched Calculator")},
        {"open app", "open chrome", task("Launched Google Chrome")},
        {"open app", "launch google chrome", task("Launched Google Chrome")},
        {"weather", "what is the weather today", {K::Weather, {}}},
        {"weather", "what is the weather like in london", {K::Weather, {}}},
        {"weather", "will it rain tomorrow", {K::Weather, {}}},
        {"weather", "how is the weather", {K::Weather, {}}},
        {"jokes", "tell me a joke", {K::Reply, "sunglasses indoors"}},
        {"jokes", "do you know a good joke", {K::Reply, "sunglasses indoors"}},
        {"jokes", "make me laugh", {K::Reply, "sunglasses indoors"}},
        {"pomodoro", "start a pomodoro", task("Started 25m Pomodoro Focus")},
        {"pomodoro", "start a focus session", task("Started 25m Pomodoro Focus")},
        {"pomodoro", "stop the pomodoro", {K::Toast, "⏹ Focus session ended"}},
        {"new chat", "start a new chat", {K::Toast, "✨ Started new chat"}},
        {"new chat", "new chat please", {K::Toast, "✨ Started new chat"}},
        {"timers", "set a timer for one minute", timer("Timer", 60)},
        {"volume", "set the volume to fifty percent", task("System Volume", "to 50%"),
         setVolume(20)},
    };
}

// For a quick run: every fourth sentence, and the first command of each family.
template <typename T>
QList<T> everyFourth(const QList<T> &all) {
    QList<T> some;
    // Starts with the first entry, so a list that is not empty never gives an empty result. The 20
    // free sentences become 5, those at 0, 4, 8, 12 and 16.
    for (qsizetype i = 0; i < all.size(); i += 4)
        some.append(all.at(i));
    return some;
}

QList<CommandCase> firstOfEachFamily(const QList<CommandCase> &all) {
    QList<CommandCase> some;
    // Families already met are remembered, so a family that returns later in the list adds no
    // second command.
    QSet<QString> families;
    for (const CommandCase &c : all) {
        if (!families.contains(c.family))
            some.append(c);
        families.insert(c.family);
    }
    return some;
}

// Applications the commands open: entries in the test desktop's own applications folder whose
// program does nothing.
void installApplications() {
    // The folder lies under the home directory, which is why main() checks for the test desktop
    // before calling this. Opening for writing empties an existing entry, so repeated runs leave
    // one file for each application.
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/applications");
    QDir().mkpath(folder);
    for (const QString &name : {QStringLiteral("Calculator"), QStringLiteral("Google Chrome")}) {
        QFile entry(folder + u'/' + name.toLower().replace(u' ', u'-') +
                    QStringLiteral(".desktop"));
        if (entry.open(QIODevice::WriteOnly))
            entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                                   "\nExec=/bin/true\n"));
    }
}

// ---- The companion, listening ----

double processSeconds() {
    timespec now{};
    // This clock adds up the processor time of all threads in this process, so recognition on a
    // worker thread is counted, while the separate players and desktop tools are not.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// What happened to one sentence.
struct Outcome {
    // `sent` stays empty when no message came in time, and then `endToSent` means nothing. A
    // sentence can wake her without leading to a message, so the two are kept apart.
    bool woke = false;
    std::optional<QString> sent;
    double endToSent = 0; // seconds from the end of speech to the sent message
};

// The companion under test together with a log of what it does. Signals from the controller and
// the listener fill the lists of user lines and toasts and the count of wakes; hear() compares
// them before and after a clip. Everything runs on the event loop, so waiting must keep that loop
// turning.
class Companion {
public:
    Companion() {
        // The speech manager is set up before the controller receives it, so the controller starts
        // with the voice off and the test settings in place.
        auto voice = std::make_unique<SpeechManager>();
        voice->setVoiceEnabled(false);
        voice->diagnostics().setTestMute(true);
        SpeechManager::Timings timings;
        // Minimum and maximum are equal, which leaves one fixed value instead of a range.
        timings.silentMinSeconds = 0.2;
        timings.silentMaxSeconds = 0.2;
        voice->setTimings(timings);
        // The plain pointer is taken before ownership moves on. Moving a unique_ptr leaves the
        // object where it is, so the pointer still holds afterwards.
        speech = voice.get();
        NaliaController::Parts parts;
        parts.speech = std::move(voice);
        controller = std::make_unique<NaliaController>(std::move(parts));
        // The clock has to run before the first user line is noted, since each line is stamped
        // with now().
        m_clock.start();
        QObject::connect(controller.get(), &NaliaController::messagesChanged,
                         [this] { noteUserLines(); });
        QObject::connect(controller.get(), &NaliaController::toastChanged, [this] {
            // The signal reports a change, and the toast may then be empty. The list keeps toasts
            // that have gone by the time a command is judged.
            if (const auto toast = controller->toast())
                toasts.append(*toast);
        });
        QObject::connect(speech->listener(), &VoiceListener::wakeWordDetectedChanged, [this] {
            // The flag changes both when she wakes and when she goes back to waiting; only the
            // first counts as a wake.
            if (speech->listener()->wakeWordDetected())
                ++m_wakes;
        });
        // Lines already present at the start are noted here, so they are not taken for an answer
        // to the first clip.
        noteUserLines();
    }

    // User lines and the ends of speech are stamped on this one clock, so they can be subtracted
    // from each other.
    double now() const { return double(m_clock.nsecsElapsed()) / 1e9; }

    // Waits until the wake-word mode listens for her name again.
    void waitForTheNameAgain() const {
        // A clip played while she still speaks, awaits a reply or handles the last wake would be
        // judged under the wrong conditions, so all of these must hold at once. After 20 seconds
        // the status is printed and the run goes on.
        if (!QTest::qWaitFor(
                [this] {
                    return speech->listener()->wakeWordMode() &&
                           !speech->listener()->wakeWordDetected() && !speech->isSpeaking() &&
                           !speech->listener()->awaitingReply() &&
                           speech->listener()->micStatus().startsWith(QStringLiteral("Say "));
                },
                20000))
            std::fprintf(stderr, "still not waiting for the name: \"%s\"\n",
                         qPrintable(speech->listener()->micStatus()));
    }

    // Plays the clip and waits for a message for up to `patience` seconds after its end.
    Outcome hear(const Clip &clip, double patience) {
        // Both counts are taken before playback, because she may wake or even send while the clip
        // is still playing.
        const qsizetype linesBefore = m_userLines.size();
        const int wakesBefore = m_wakes;
        Outcome outcome;
        if (!runWhileListening(QStringLiteral("paplay"),
                               {QStringLiteral("--device=") + micFeed, clip.path}))
            std::fprintf(stderr, "paplay failed for \"%s\"\n", qPrintable(clip.sentence));
        // Playback ends with the trailing pad. If paplay returns at 12.0 s the speech ended at
        // 11.4 s, and a message stamped 12.2 s took 0.8 s.
        const double speechEnd = now() - trailingPad;
        if (QTest::qWaitFor([&] { return m_userLines.size() > linesBefore; },
                            int(patience * 1000))) {
            // The first new line counts, with the time at which it was noted rather than the time
            // at which this wait noticed it.
            outcome.sent = m_userLines.at(linesBefore).first;
            outcome.endToSent = m_userLines.at(linesBefore).second - speechEnd;
        }
        // Read after the wait, so a wake that comes only after the clip has ended still counts.
        outcome.woke = m_wakes > wakesBefore;
        // A reply still under way would otherwise run into the next sentence, and a command's
        // reply could not be judged.
        QCoro::waitFor(controller->repliesSettled());
        return outcome;
    }

    Outcome pushToTalk(const Clip &clip) {
        controller->pushToTalk();
        // Speech played before the microphone is open would lose its first words. If listening
        // does not begin within five seconds, the clip is not played and the empty outcome counts
        // as nothing heard.
        if (!QTest::qWaitFor([this] { return speech->listener()->isListening(); }, 5000))
            return {};
        Outcome outcome = hear(clip, 12);
        // When no message ended the listening, it is stopped here so that the next clip begins
        // with a fresh press.
        if (speech->listener()->isListening())
            speech->listener()->stopListening();
        return outcome;
    }

    // The sentence as typed: what the hearing is measured against.
    Outcome type(const QString &sentence) {
        controller->send(sentence);
        QCoro::waitFor(controller->repliesSettled());
        // The sentence itself stands as the message sent, so the weather and reply checks work as
        // they do for speech. The zero delay is no measurement, and measureCommands() leaves it
        // out.
        return {false, sentence, 0};
    }

    // The share of one core the whole process used over `seconds` of the event loop.
    static double processorShare(double seconds) {
        const double before = processSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(int(seconds * 1000));
        // Divided by the time that really passed, since the wait may overrun. Half a second of
        // processor time over 10 seconds gives 0.05; several busy threads can bring it above 1.
        return (processSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
    }

    std::unique_ptr<NaliaController> controller;
    // Points into the speech manager handed to the controller, so it is valid only while the
    // controller lives.
    SpeechManager *speech = nullptr;
    QStringList toasts;

private:
    void noteUserLines() {
        for (const ChatMessage &message : controller->messages()) {
            // The controller reports changes to the whole list, her replies included. The id tells
            // new lines from known ones, so a sentence said twice is still noted twice and no line
            // is stamped again later.
            if (message.isUser && !m_seen.contains(message.id)) {
                m_seen.insert(message.id);
                m_userLines.append({message.text, now()});
            }
        }
    }

    QElapsedTimer m_clock;
    QSet<QUuid> m_seen;
    // Text and time of each user line in the order noticed. It only grows, even when a new chat
    // empties the controller's list, so hear() can use its size as a mark.
    QList<std::pair<QString, double>> m_userLines;
    int m_wakes = 0;
};

// ---- Judging a command ----

struct Before {
    // What was already there before a command. Tasks and timers are told apart by id, because an
    // earlier command may have left one with the same title; toasts have no id here, so their
    // number marks the place.
    QSet<QUuid> tasks;
    QSet<QUuid> timers;
    qsizetype toasts = 0;
};

// Has to be taken after the case's preparation and before its command, so that only the command's
// own effects count as new.
Before snapshot(const Companion &companion) {
    Before before;
    for (const MacTaskItem &task : companion.controller->macTasks()->recentTasks())
        before.tasks.insert(task.id);
    for (const NaliaReminder &timer : companion.controller->reminders()->items())
        before.timers.insert(timer.id);
    before.toasts = companion.toasts.size();
    return before;
}

QString lastReply(const NaliaController &controller) {
    const QList<ChatMessage> &messages = controller.messages();
    // Empty when the user's line is the last one, so an unanswered message cannot pass for a
    // reply.
    return messages.isEmpty() || messages.last().isUser ? QString() : messages.last().text;
}

// Looks for the effect of a command and not at the words recognised, so a misheard sentence that
// still does the right thing passes. Only effects missing from `before` count for tasks, timers
// and toasts.
bool actedAsIntended(const Companion &companion, const Before &before, const Outcome &outcome,
                     const Expect &expect) {
    const NaliaController &controller = *companion.controller;
    switch (expect.kind) {
    case Expect::Kind::Task: {
        const QList<MacTaskItem> &tasks = controller.macTasks()->recentTasks();
        return std::any_of(tasks.cbegin(), tasks.cend(), [&](const MacTaskItem &task) {
            // Some titles repeat the user's words, in the user's letter case.
            return !before.tasks.contains(task.id) &&
                   task.title.compare(expect.text, Qt::CaseInsensitive) == 0 &&
                   task.detail.contains(expect.detail, Qt::CaseInsensitive);
        });
    }
    case Expect::Kind::Timer: {
        const QList<NaliaReminder> &timers = controller.reminders()->items();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return std::any_of(timers.cbegin(), timers.cend(), [&](const NaliaReminder &timer) {
            // Time has passed since the timer was set, so the time left is compared with a
            // tolerance of 30 seconds. A five-minute timer judged 4 seconds later has 296 left, a
            // difference of 4.
            const double left = double(now.msecsTo(timer.fireDate)) / 1000;
            return !before.timers.contains(timer.id) && timer.title == expect.text &&
                   std::abs(left - expect.seconds) < 30;
        });
    }
    case Expect::Kind::Weather:
        // The lookup is made to fail in main(), so the message is judged by whether it is
        // recognised as a weather question.
        return outcome.sent && NaliaTools::wantsWeather(*outcome.sent);
    case Expect::Kind::Reply:
        return outcome.sent && lastReply(controller).contains(expect.text);
    case Expect::Kind::Toast:
        // Only toasts added since the snapshot are searched; "Started new chat" from an earlier
        // case does not help a later one.
        return companion.toasts.mid(before.toasts).contains(expect.text);
    }
    return false;
}

// ---- Figures ----

struct Summary {
    // Plain counts gathered by the measuring functions; percentages are worked out only when
    // printed. The two shares are fractions of one core, so 0.05 means 5%.
    int woke = 0;
    qsizetype wakePlayed = 0;
    int falseWakes = 0;
    qsizetype noNamePlayed = 0;
    double waitingShare = 0;
    int acted = 0;
    qsizetype commandsPlayed = 0;
    // The map sorts by name, so families are printed alphabetically and not in the order of the
    // cases.
    QMap<QString, std::pair<int, int>> byFamily; // acted, played
    // Errors and words are summed over all sentences before dividing, so a long sentence weighs
    // more than a short one. Extra words count as errors too, so the rate can pass 100%.
    qsizetype wordErrors = 0;
    qsizetype words = 0;
    double listeningShare = 0;
    QList<double> endToSent;
    double silence = 0;
};

// Takes the list by value because it sorts it. Of ten values, 0.5 picks index 5, the sixth
// smallest, and 0.9 picks index 9, the largest. The limit keeps a fraction of 1 inside the list,
// and an empty list gives 0.
double percentile(QList<double> values, double fraction) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype index =
        std::min(values.size() - 1, qsizetype(fraction * double(values.size())));
    return values.at(index);
}

void printLine(const Clip &clip, const char *verdict, const Outcome &outcome) {
    std::printf("  %-4s %-11s %3d wpm  \"%s\" -> \"%s\"\n", verdict, qPrintable(clip.voice.name),
                clip.voice.wordsPerMinute, qPrintable(clip.sentence),
                qPrintable(outcome.sent.value_or(QString())));
}

// 17 of 20 prints as 85.0 %. With nothing played the ratio prints as 0 instead of dividing by
// zero.
void printRatio(const char *what, qsizetype count, qsizetype of, const char *goal) {
    std::printf("%-36s %3lld / %-3lld = %5.1f %%   goal %s\n", what, static_cast<long long>(count),
                static_cast<long long>(of), of ? 100.0 * double(count) / double(of) : 0.0, goal);
}

// Kept apart from printSummary() because a typed run prints these figures alone.
void printCommandFigures(const Summary &s) {
    printRatio("commands acted as intended", s.acted, s.commandsPlayed, ">= 85 %");
    for (auto family = s.byFamily.cbegin(); family != s.byFamily.cend(); ++family)
        std::printf("    %-14s %d / %d\n", qPrintable(family.key()), family.value().first,
                    family.value().second);
}

// The goal for the delay depends on the listener: a sentence ends only after its set silence, so
// half a second is allowed on top. With a silence of 0.8 s the goal is 1.3 s.
void printSummary(const Summary &s) {
    std::printf("\n== Hearing (silence that ends a sentence: %.1f s)\n", s.silence);
    printRatio("wake phrases heard", s.woke, s.wakePlayed, ">= 90 %");
    printRatio("false wakes (name not said)", s.falseWakes, s.noNamePlayed, "<= 5 %");
    printCommandFigures(s);
    std::printf("%-36s %5.1f %% (%lld errors in %lld words)\n", "word error rate, free sentences",
                s.words ? 100.0 * double(s.wordErrors) / double(s.words) : 0.0,
                static_cast<long long>(s.wordErrors), static_cast<long long>(s.words));
    std::printf("%-36s median %.2f s, 90th percentile %.2f s (%lld sent)   goal median <= %.1f s\n",
                "end of speech -> message sent", percentile(s.endToSent, 0.5),
                percentile(s.endToSent, 0.9), static_cast<long long>(s.endToSent.size()),
                s.silence + 0.5);
    std::printf("%-36s %5.1f %% of one core   goal <= 10 %%\n", "waiting for the wake word",
                100 * s.waitingShare);
    std::printf("%-36s %5.1f %% of one core\n", "live mode listening, nobody talking",
                100 * s.listeningShare);
}

// The index is shared by all the calls, which keeps file names unique in the folder and lets the
// voices rotate on from one list to the next.
QList<Clip> synthesizeAll(const QTemporaryDir &folder, const QStringList &sentences,
                          qsizetype &index) {
    QList<Clip> clips;
    for (const QString &sentence : sentences) {
        // The index moves on even when a clip fails. A failed sentence is left out, so the result
        // can be shorter than the list given.
        if (const auto clip = synthesize(folder, sentence, index++))
            clips.append(*clip);
    }
    return clips;
}

// Plays the sentences with the name, then those without it, and last measures the processor share
// in silence. The mode is toggled and not set, so the function relies on it being off at the start
// and switches it off again at the end.
void measureWakeWord(Companion &companion, const QList<Clip> &withName,
                     const QList<Clip> &withoutName, double cpuSeconds, Summary &summary) {
    companion.controller->toggleWakeWord();
    for (const Clip &clip : withName) {
        companion.waitForTheNameAgain();
        const Outcome outcome = companion.hear(clip, 8);
        // A wake counts even if no message followed; the delay is recorded only when one did.
        summary.woke += outcome.woke ? 1 : 0;
        if (outcome.sent)
            summary.endToSent.append(outcome.endToSent);
        printLine(clip, outcome.woke ? "woke" : "no", outcome);
    }
    summary.wakePlayed = withName.size();
    for (const Clip &clip : withoutName) {
        companion.waitForTheNameAgain();
        // The wait is shorter than for the wake phrases because normally nothing is sent, and each
        // such sentence uses up the whole wait.
        const Outcome outcome = companion.hear(clip, 3.5);
        summary.falseWakes += outcome.woke ? 1 : 0;
        printLine(clip, outcome.woke ? "FALSE" : "ok", outcome);
    }
    summary.noNamePlayed = withoutName.size();
    // The share is to show idle waiting, so the last sentence has to be fully dealt with before
    // the measurement.
    companion.waitForTheNameAgain();
    summary.waitingShare = Companion::processorShare(cpuSeconds);
    // Off again, so that the commands that follow are heard through push-to-talk and not through
    // the wake word.
    companion.controller->toggleWakeWord();
}

// Clip i belongs to case i, so both lists must have the same length and order; main() ends the run
// if a command clip is missing.
void measureCommands(Companion &companion, const QList<CommandCase> &cases,
                     const QList<Clip> &clips, bool typed, Summary &summary) {
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CommandCase &c = cases.at(i);
        // Runs before the snapshot, so that a change made by the preparation is not credited to
        // the command.
        if (!c.prepare.isEmpty())
            runTool(c.prepare.first(), c.prepare.mid(1));
        const Before before = snapshot(companion);
        const Outcome outcome =
            typed ? companion.type(c.sentence) : companion.pushToTalk(clips.at(i));
        if (outcome.sent && !typed)
            summary.endToSent.append(outcome.endToSent);
        const bool acted = actedAsIntended(companion, before, outcome, c.expect);
        summary.acted += acted ? 1 : 0;
        // The first access to a family creates its pair as 0 acted, 0 played.
        auto &family = summary.byFamily[c.family];
        family.first += acted ? 1 : 0;
        ++family.second;
        printLine(clips.at(i), acted ? "did" : "no", outcome);
    }
    summary.commandsPlayed = clips.size();
}

void measureFreeSentences(Companion &companion, const QList<Clip> &clips, Summary &summary) {
    for (const Clip &clip : clips) {
        const Outcome outcome = companion.pushToTalk(clip);
        if (outcome.sent)
            summary.endToSent.append(outcome.endToSent);
        const QStringList reference = words(clip.sentence);
        // With no message the heard list is empty and each word counts as wrong: "why is the sky
        // blue" then adds five errors.
        summary.wordErrors += wordErrors(reference, words(outcome.sent.value_or(QString())));
        summary.words += reference.size();
        printLine(clip, "free", outcome);
    }
}

void measureLiveListening(Companion &companion, double cpuSeconds, Summary &summary) {
    companion.controller->toggleLive();
    // A failure to start is reported and the share is still measured, so the printed message is
    // what marks that figure as unusable.
    if (!QTest::qWaitFor([&] { return companion.speech->listener()->isListening(); }, 10000))
        std::fprintf(stderr, "live mode did not start listening\n");
    summary.listeningShare = Companion::processorShare(cpuSeconds);
    // Toggled back, which leaves live mode as it was found if the first toggle switched it on.
    companion.controller->toggleLive();
}

} // namespace

// Checks the place, prepares the surroundings, makes all clips and only then starts the companion,
// so the synthesis takes no time from the measurements. Returns 2 outside the test desktop, 1 if a
// command clip is missing and 0 otherwise; goals that are missed do not change the result.
int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("NALIA_TEST_DESKTOP")) {
        std::fprintf(stderr,
                     "bench_hearing changes the desktop's volume and appearance: run it "
                     "in the test desktop (bash tools/test-desktop.sh %s).\n",
                     argv[0]);
        return 2;
    }
    // Without this, output sent to a file or pipe would be held back in blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each sentence's line shows as it is judged
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    // --typed: only the commands, sent as typed text; every one of them is to act.
    const bool typed = app.arguments().contains(QStringLiteral("--typed"));
    // The offline road: no key from the environment either.
    qunsetenv("NALIA_API_KEY");
    qunsetenv("GEMINI_API_KEY");
    // The weather lookup fails at once instead of waiting for the internet.
    for (const char *service : {"NALIA_GEOCODING_URL", "NALIA_FORECAST_URL", "NALIA_GEOIP_URL"})
        qputenv(service, "http://127.0.0.1:9");
    // Comes before the companion is created, so the entries are in place when it starts.
    installApplications();

    const QList<CommandCase> allCommands = commandCases();
    const QList<CommandCase> commands = quick ? firstOfEachFamily(allCommands) : allCommands;
    QStringList commandSentences;
    for (const CommandCase &c : commands)
        commandSentences.append(c.sentence);
    // Applied to the three lists of plain sentences. Commands have their own choice by family,
    // because every fourth one could leave a family out.
    const auto pick = [quick](const QStringList &all) { return quick ? everyFourth(all) : all; };

    // Clips hold only paths into this folder, and its destructor deletes the files, so it has to
    // outlive all the playing.
    QTemporaryDir folder;
    qsizetype index = 0;
    std::printf("Synthesising the sentences…\n");
    const QList<Clip> withName = synthesizeAll(folder, pick(wakeSentences()), index);
    const QList<Clip> withoutName = synthesizeAll(folder, pick(sentencesWithoutTheName()), index);
    const QList<Clip> commandClips = synthesizeAll(folder, commandSentences, index);
    const QList<Clip> freeClips = synthesizeAll(folder, pick(freeSentences()), index);
    // One missing clip would shift all later ones against their cases, and commands would be
    // judged by the wrong expectation. The other lists carry their own text and can do without a
    // clip.
    if (commandClips.size() != commands.size())
        return 1;

    const double cpuSeconds = quick ? 4 : 10;
    // Declared before the companion and so destroyed after it: the listener has noise under it
    // from its start to its end.
    NoiseFloor noise;
    Companion companion;
    Summary summary;
    summary.silence = companion.speech->silenceSeconds();
    if (typed) {
        // The clips are not played here, but they still supply the count and the voice shown on
        // each line.
        measureCommands(companion, commands, commandClips, true, summary);
        printCommandFigures(summary);
        return 0;
    }
    // The wake word comes first, then push-to-talk, then live mode. Each step leaves its mode off
    // for the next, so they can share one companion and one summary.
    measureWakeWord(companion, withName, withoutName, cpuSeconds, summary);
    measureCommands(companion, commands, commandClips, false, summary);
    measureFreeSentences(companion, freeClips, summary);
    measureLiveListening(companion, cpuSeconds, summary);
    printSummary(summary);
    return 0;
}
