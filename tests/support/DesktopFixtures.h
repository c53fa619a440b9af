#pragma once

#include <QString>
#include <QStringList>

// The test desktop's state as the tests read and prepare it with the desktop's own tools.
namespace DesktopFixtures {

// What the tool printed, trimmed.
QString runTool(const QString &program, const QStringList &arguments);

// The default sink's volume in percent as pactl reports it; -1 when it does not answer.
int sinkVolume();
void setSinkVolume(int percent);
// GNOME's color-scheme key as gsettings prints it ("'prefer-dark'").
QString gnomeColorScheme();

// A desktop entry in the user's applications folder whose program leaves a marker file when
// it runs, with more lines of its main group if given ("MimeType=text/html;\n"); returns the
// marker's path.
QString installEntry(const QString &fileName, const QString &name,
                     const QByteArray &moreLines = {});

} // namespace DesktopFixtures
