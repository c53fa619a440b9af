#pragma once

#include <QString>

// The sentences the companion acts on by itself, without a key: timers, reminders, notes, music,
// volume, appearance, screenshots, applications, weather, jokes, focus sessions and a new chat,
// as a JSGF grammar for the on-device recogniser. Fixed sentences with small word lists for their
// free parts decode exactly where a loop of free words would not; every sentence of it, typed, is
// acted on by the offline commands.
namespace CommandGrammar {

// The grammar's public rule lists one rule per command family.
QString jsgf();

} // namespace CommandGrammar
