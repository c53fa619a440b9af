#pragma once

#include <QColor>
#include <functional>

class NaliaController;
class QObject;

// The two values the full window hands to all of its pieces: the mood's accent colour and the
// voice level.
namespace LayoutValues {

// The settings' accent for the current mood.
QColor accent(const NaliaController &controller);
// The microphone level while the live state is listening, the mouth openness while it is
// speaking, else 0; within 0…1.
double level(const NaliaController &controller);

// Runs `notify` (in `context`'s lifetime) whenever the accent may have changed.
void watchAccent(NaliaController &controller, QObject *context,
                 const std::function<void()> &notify);
// Runs `notify` whenever the level may have changed.
void watchLevel(NaliaController &controller, QObject *context, const std::function<void()> &notify);

} // namespace LayoutValues
