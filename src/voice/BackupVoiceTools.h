#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

// The optional neural voices: helper tools the user installs in a Python environment in the
// voice folder (<data folder>/voice: venv/bin/python3, and the offline model files in models/).
// "edge" runs the edge_tts module (online, MP3); any other engine name runs the offline Kokoro
// script (WAV). Each runs isolated (-I), in the voice folder, with a time limit, writing into a
// private temporary folder; cancel() kills the tool under way.
class BackupVoiceTools : public QObject {
    Q_OBJECT
public:
    struct Request {
        QStringList engines; // tried in order; the first that gives audio wins
        QString text;
        QString edgeVoice;
        QString kokoroVoice;
        QString rate;  // e.g. "+5%"
        QString pitch; // e.g. "+2Hz"
    };
    struct Limits {
        std::chrono::milliseconds edge{15'000};
        std::chrono::milliseconds kokoro{40'000};
    };
    struct Audio {
        QByteArray bytes;
        QString engine;
    };

    static const QString kokoroScript;

    explicit BackupVoiceTools(QObject *parent = nullptr);
    ~BackupVoiceTools() override;

    static QString voiceFolder();
    static QString interpreter();
    // "auto" (or nothing) → kokoro, edge; "system" → none; any other name → that one.
    static QStringList enginesFor(const QString &choice);
    // The interpreter's arguments for one engine writing to `output`.
    static QStringList arguments(const QString &engine, const Request &request,
                                 const QString &output);

    // The audio of the first engine that produced more than 1000 bytes; nothing when none
    // did, when no interpreter is installed, or when cancelled.
    QCoro::Task<std::optional<Audio>> synthesize(Request request, Limits limits);
    void cancel();

private:
    QCoro::Task<std::optional<QByteArray>> runEngine(QString engine, Request request,
                                                     std::chrono::milliseconds limit);

    std::unique_ptr<QTemporaryDir> m_scratch;
    QPointer<QProcess> m_running;
    int m_generation = 0;
};
