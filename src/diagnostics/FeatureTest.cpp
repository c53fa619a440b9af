/*
 * Feeds fixed sentences to the parsers and passes each outcome to the caller's printer as a line
 * of text. A check passes when its parser finds anything at all; whether the parts are right is
 * left to whoever reads the line. The results are folded into one answer, with the weather lookup
 * awaited last, after the offline lines are out.
 */
#include "diagnostics/FeatureTest.h"

#include "automation/NaliaTools.h"
#include "core/NaliaStore.h"
#include "diagnostics/DiagnosticReports.h"

namespace FeatureTest {

namespace {

// Three shapes of request: a duration without a subject, the duration before the subject, and the
// subject before the duration.
const QStringList reminderInputs{QStringLiteral("set a timer for 5 minutes"),
                                 QStringLiteral("remind me in 20 minutes to stretch"),
                                 QStringLiteral("remind me to call mom in 1 hour")};
const QString noteInput = QStringLiteral("Hey Nalia, take a note: Ship Liquid Glass UI by tonight");
const QString musicInput = QStringLiteral("play chill lo-fi music");
const QString memoryTagInput =
    QStringLiteral("[Happy] Nice to meet you! [Remember: User's name is Jarek]");
const QString weatherInput = QStringLiteral("what's the weather in Mumbai today");

bool checkReminders(const LinePrinter &print) {
    bool ok = true;
    for (const QString &phrase : reminderInputs) {
        if (const std::optional<NaliaTools::ReminderRequest> reminder =
                NaliaTools::parseReminder(phrase)) {
            // Shows the input beside what was read from it; for the five-minute phrase a right
            // reading is 300s.
            print(QStringLiteral("REMINDER OK ") + phrase + QStringLiteral(" -> ") +
                  QString::number(qint64(reminder->seconds)) + QStringLiteral("s '") +
                  reminder->title + QLatin1Char('\''));
        } else {
            print(QStringLiteral("REMINDER FAIL ") + phrase);
            // The loop goes on after a failure, so the later phrases still get their lines.
            ok = false;
        }
    }
    return ok;
}

bool checkNote(const LinePrinter &print) {
    const std::optional<NaliaTools::NoteCommand> note = NaliaTools::parseNoteCommand(noteInput);
    print(note ? QStringLiteral("NOTE PARSE OK title='") + note->title +
                     QStringLiteral("' body='") + note->body + QLatin1Char('\'')
               : QStringLiteral("NOTE PARSE FAIL"));
    return note.has_value();
}

bool checkMusic(const LinePrinter &print) {
    const std::optional<QString> query = NaliaTools::parsePlayMusicCommand(musicInput);
    print(query ? QStringLiteral("MUSIC PARSE OK query='") + *query + QLatin1Char('\'')
                : QStringLiteral("MUSIC PARSE FAIL"));
    return query.has_value();
}

void printMemoryTags(const LinePrinter &print) {
    const NaliaStore::MemoryTags tags = NaliaStore::extractMemoryTags(memoryTagInput);
    // Prints the extracted facts next to the text left over, so both halves of the split can be
    // compared by eye.
    print(QStringLiteral("MEMORY TAG ") + DiagnosticReports::quotedList(tags.facts) +
          QStringLiteral(" clean='") + tags.clean + QLatin1Char('\''));
}

// The printer is taken by value because the coroutine suspends at the lookup and prints
// afterwards; its own copy lives as long as the coroutine does.
QCoro::Task<bool> checkWeather(LinePrinter print) {
    const std::optional<QString> report = co_await NaliaTools::weatherReport(weatherInput);
    print(report ? QStringLiteral("WEATHER OK ") + *report : QStringLiteral("WEATHER FAIL"));
    co_return report.has_value();
}

} // namespace

QCoro::Task<bool> run(LinePrinter print) {
    bool ok = checkReminders(print);
    // The check stands left of && so that it runs even when ok is already false; the other way
    // round, one failure would silence the checks after it.
    ok = checkNote(print) && ok;
    ok = checkMusic(print) && ok;
    printMemoryTags(print);
    ok = co_await checkWeather(print) && ok;
    co_return ok;
}

} // namespace FeatureTest
