#pragma once

#include <QString>

namespace MacControl {

// What last went wrong in a Mac tool round of this process, for the tool-test report. Starts
// empty and is never cleared; only the tool round writes it, on the main thread.
QString lastToolError();
void setLastToolError(const QString &text);

} // namespace MacControl
