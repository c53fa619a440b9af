/*
 * Performs an action on the music or notes centre first and writes its line to the task log
 * afterwards, so the log is filled from the state the action left behind. The track functions and
 * addVoiceNote run straight through, while playMusic suspends until the music centre has answered
 * and logs only a successful reply.
 */
#include "automation/AssistantActions.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NotesCenter.h"

#include <QPointer>

namespace AssistantActions {

namespace {

QString titleAndArtist(const MusicCenter &music) {
    return music.trackTitle() + QStringLiteral(" — ") + music.artistName();
}

} // namespace

// The query is taken by value so that the coroutine owns it while it is suspended.
QCoro::Task<MacActionResult> playMusic(MusicCenter &music, MacTaskCenter &macTasks, QString query) {
    // Either object may be destroyed during the wait. Then the log line is skipped, but the caller
    // still gets the reply.
    QPointer<MusicCenter> player(&music);
    QPointer<MacTaskCenter> log(&macTasks);
    const MacActionResult reply = co_await music.playRequestedMusic(query);
    if (player && log && reply.ok)
        log->logTask(QStringLiteral("music.note.list"), QStringLiteral("Playing Music"),
                     player->trackTitle() + QStringLiteral(" • ") + player->sourceName());
    co_return reply;
}

void pauseMusic(MusicCenter &music, MacTaskCenter &macTasks) {
    music.pause();
    macTasks.logTask(QStringLiteral("pause.circle.fill"), QStringLiteral("Paused Music"),
                     music.trackTitle());
}

void nextTrack(MusicCenter &music, MacTaskCenter &macTasks) {
    music.nextTrack();
    // Read after the skip, so the line names the track the music centre holds by then, not the one
    // that was left.
    macTasks.logTask(QStringLiteral("forward.end.fill"), QStringLiteral("Next Track"),
                     titleAndArtist(music));
}

void previousTrack(MusicCenter &music, MacTaskCenter &macTasks) {
    music.previousTrack();
    macTasks.logTask(QStringLiteral("backward.end.fill"), QStringLiteral("Previous Track"),
                     titleAndArtist(music));
}

NaliaNote addVoiceNote(NotesCenter &notes, MacTaskCenter &macTasks, const QString &title,
                       const QString &body) {
    const QString trimmedBody = body.trimmed();
    const QString trimmedTitle = title.trimmed();
    // A title of blanks counts as empty after trimming: title "  " with body " Buy milk " infers
    // the title from "Buy milk".
    const NaliaNote note = NaliaNote::make(
        trimmedTitle.isEmpty() ? NotesCenter::inferTitle(trimmedBody) : trimmedTitle, trimmedBody,
        QStringLiteral("Voice Note"));
    notes.add(note);
    macTasks.logTask(QStringLiteral("note.text.badge.plus"),
                     QStringLiteral("Saved Note: ") + note.title, note.body);
    return note;
}

} // namespace AssistantActions
