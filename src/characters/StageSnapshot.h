#pragma once

#include <QImage>
#include <QString>

// A still frame of the character stage written to a PNG, for developers and the README: the
// user's own settings and character, speaking at level 0.6 with the mood "confident", the clock
// frozen, drawn by the stage's own renderer at scale 2 without any window.
namespace StageSnapshot {

// The openness of the command line: a decimal number, clamped to 0 to 3; text with blanks,
// anything else and numbers that are not finite give 1.
double opennessFromText(const QString &text);

// The stage at `openness` (its whole part is the mouth frame): 900 x 900 points, or
// 1180 x 820 on the wide stage, at 2 pixels a point.
QImage render(double openness, bool wide);

// Writes the PNG (replacing the file whole) and then prints "wrote <path>"; false, with
// nothing printed, when it cannot be written.
bool writeDebugSnapshot(const QString &path, double openness, bool wide);

} // namespace StageSnapshot
