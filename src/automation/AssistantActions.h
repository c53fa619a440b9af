#pragma once

#include "automation/MacActionResult.h"
#include "automation/NaliaNote.h"

#include <QCoroTask>
#include <QString>

class MacTaskCenter;
class MusicCenter;
class NotesCenter;

// The desktop actions that both the offline command matcher and the reply's action tags
// perform, each with the task-log line it leaves.
namespace AssistantActions {

// Asks the music centre for the request and logs what plays once the request has finished;
// the answer is the music centre's sentence.
QCoro::Task<MacActionResult> playMusic(MusicCenter &music, MacTaskCenter &macTasks, QString query);

void pauseMusic(MusicCenter &music, MacTaskCenter &macTasks);
void nextTrack(MusicCenter &music, MacTaskCenter &macTasks);
void previousTrack(MusicCenter &music, MacTaskCenter &macTasks);

// Puts a dictated note at the top of the notes and saves them. A blank title gives way to one
// inferred from the body; title and body are trimmed. The copy to the notes application is
// left to the caller.
NaliaNote addVoiceNote(NotesCenter &notes, MacTaskCenter &macTasks, const QString &title,
                       const QString &body);

} // namespace AssistantActions
