/*
 * Speaks a text by running a Python helper as a child process and reading back the audio file it
 * wrote. synthesize() walks the requested engines in order and awaits runEngine() for each, which
 * starts the process, limits its time and returns the file's bytes or nothing. Both are
 * coroutines, so the object can be cancelled, asked again or destroyed while they wait.
 * m_generation ties the waiting calls together: a new request or cancel() raises it, and an older
 * call that wakes up sees the difference and gives up.
 */
#include "voice/BackupVoiceTools.h"

#include "platform/AppPaths.h"

#include <QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

// With -c, Python puts "-c" itself in sys.argv[0], so the script's own arguments start at 1:
// model, voices, text, voice name, output file. arguments() must list them in exactly this order.
const QString BackupVoiceTools::kokoroScript =
    QStringLiteral("import sys,soundfile as sf\n"
                   "from kokoro_onnx import Kokoro\n"
                   "k=Kokoro(sys.argv[1],sys.argv[2])\n"
                   "a,sr=k.create(sys.argv[3],voice=sys.argv[4],speed=1.0,lang='en-us')\n"
                   "sf.write(sys.argv[5],a,sr)\n");

BackupVoiceTools::BackupVoiceTools(QObject *parent)
    : QObject(parent) {
}

// The process is a child of this object and would be destroyed with it; cancel() kills it first.
BackupVoiceTools::~BackupVoiceTools() {
    cancel();
}

QString BackupVoiceTools::voiceFolder() {
    return AppPaths::dataDir() + QStringLiteral("/voice");
}

QString BackupVoiceTools::interpreter() {
    return voiceFolder() + QStringLiteral("/venv/bin/python3");
}

QStringList BackupVoiceTools::enginesFor(const QString &choice) {
    if (choice.isEmpty() || choice == QLatin1String("auto"))
        return {QStringLiteral("kokoro"), QStringLiteral("edge")};
    if (choice == QLatin1String("system"))
        return {};
    return {choice};
}

QStringList BackupVoiceTools::arguments(const QString &engine, const Request &request,
                                        const QString &output) {
    // The values go to the program as separate arguments with no shell between, so the text needs
    // no quoting. Rate and pitch are joined to their option with "=", because a value such as
    // "-5%" standing alone would be taken for another option.
    if (engine == QLatin1String("edge")) {
        return {QStringLiteral("-I"),
                QStringLiteral("-m"),
                QStringLiteral("edge_tts"),
                QStringLiteral("--voice"),
                request.edgeVoice,
                QStringLiteral("--rate=") + request.rate,
                QStringLiteral("--pitch=") + request.pitch,
                QStringLiteral("--text"),
                request.text,
                QStringLiteral("--write-media"),
                output};
    }
    const QString models = voiceFolder() + QStringLiteral("/models/");
    return {QStringLiteral("-I"),
            QStringLiteral("-c"),
            kokoroScript,
            models + QStringLiteral("kokoro-v1.0.int8.onnx"),
            models + QStringLiteral("voices-v1.0.bin"),
            request.text,
            request.kokoroVoice,
            output};
}

// The parameters are taken by value because a coroutine outlives the caller's statement: the
// copies live in its frame across each wait.
QCoro::Task<std::optional<BackupVoiceTools::Audio>> BackupVoiceTools::synthesize(Request request,
                                                                                 Limits limits) {
    // Starting a request makes an earlier one that still waits out of date: if that one holds 1
    // and this raises the counter to 2, the earlier call returns nothing when it wakes. Its
    // process is not killed by this, only by cancel() or its time limit.
    const int generation = ++m_generation;
    QPointer<BackupVoiceTools> self(this);
    for (const QString &engine : request.engines) {
        const auto limit = engine == QLatin1String("edge") ? limits.edge : limits.kokoro;
        const auto bytes = co_await runEngine(engine, request, limit);
        // Tested in this order, as m_generation may be read only while the object exists. The test
        // comes before the result is looked at, so a cancelled run, which also yields no bytes,
        // does not lead on to the next engine.
        if (!self || generation != m_generation)
            co_return std::nullopt;
        if (bytes)
            co_return Audio{*bytes, engine};
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>>
BackupVoiceTools::runEngine(QString engine, Request request, std::chrono::milliseconds limit) {
    if (!QFileInfo(interpreter()).isExecutable())
        co_return std::nullopt;
    // Created at the first use and shared by later runs; QTemporaryDir deletes the folder when
    // this object goes.
    if (!m_scratch || !m_scratch->isValid())
        m_scratch = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                    QStringLiteral("/nalia-voice-XXXXXX"));
    // A fresh name for each run, so overlapping runs can't read or remove each other's output.
    const QString output = m_scratch->filePath(
        QStringLiteral("nalia_tts_") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
        (engine == QLatin1String("edge") ? QStringLiteral(".mp3") : QStringLiteral(".wav")));
    auto *process = new QProcess(this);
    process->setProgram(interpreter());
    process->setArguments(arguments(engine, request, output));
    process->setWorkingDirectory(voiceFolder());
    // Nothing here reads the tool's output, which would otherwise pile up in QProcess's buffers.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    m_running = process;
    QPointer<BackupVoiceTools> self(this);
    auto coProcess = qCoro(process);
    const bool started = co_await coProcess.start();
    // The limit counts from the moment the process has started. False means that it was still
    // running when the time was up.
    const bool ended = started && co_await coProcess.waitForFinished(limit);
    if (started && !ended) {
        process->kill();
        // kill() only asks for the end; this waits up to two seconds for it to happen, since
        // destroying a QProcess that still runs blocks the thread.
        co_await coProcess.waitForFinished(std::chrono::milliseconds(2000));
    }
    const bool succeeded =
        ended && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    process->deleteLater();
    if (!self)
        co_return std::nullopt;
    QFile file(output);
    std::optional<QByteArray> audio;
    // An exit code of 0 is not enough: a file that is missing (size 0) or holds 1000 bytes or less
    // counts as no audio, so synthesize() goes on to the next engine.
    if (succeeded && file.size() > 1000 && file.open(QIODevice::ReadOnly))
        audio = file.readAll();
    // Removed after success and failure alike, so that the shared folder doesn't fill up; remove()
    // closes the file first.
    file.remove();
    co_return audio;
}

// The counter goes up before the kill, so the coroutine that wakes because its process ended
// already finds itself out of date. With no process under way the pointer is null and only the
// counter changes.
void BackupVoiceTools::cancel() {
    ++m_generation;
    if (m_running)
        m_running->kill();
}
