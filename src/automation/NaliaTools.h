#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The assistant's stateless text services. Each topic has its own NaliaTools*.cpp file.
namespace NaliaTools {

// ---- Timers and reminders (NaliaToolsReminders.cpp) ----

struct ReminderRequest {
    double seconds = 0;
    QString title; // "Timer" unless the text names a subject to be reminded of
};

// Reads "set a timer for 5 minutes" or "remind me to stretch in an hour"; nothing when the text
// is no such request or asks for less than a second.
std::optional<ReminderRequest> parseReminder(const QString &text);

// ---- The user's message: wake phrase and the date line (NaliaToolsMessageText.cpp) ----

struct WakeStrip {
    QString cleaned;
    bool hadWake = false;
};

// Takes a leading wake phrase of the selected character ("Hey Nalia, ...") off a message. The
// phrase must end a word: with the name "Ana", "Analyse my disk" is no call of Ana. A message
// that is nothing but the wake phrase comes back whole.
WakeStrip stripWakeWord(const QString &text);

// "Current local date and time: Monday, 14 December 2026, 9:46 PM (Europe/London)." for now,
// in the user's locale and the system time zone.
QString dateTimeContext();
QString dateTimeContext(const QDateTime &moment, const QLocale &locale, const QString &zoneId);

} // namespace NaliaTools
