#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

// The test desktop's state as the tests read and prepare it with the desktop's own tools.
namespace DesktopFixtures {

// What the tool printed, trimmed.
QString runTool(const QString &program, const QStringList &arguments);

// Held while a test changes the output sink's volume and reads it back: the sound server is
// shared by every test process that runs at the same time.
std::unique_ptr<QLockFile> lockSharedSink();

// The default sink's volume in percent as pactl reports it; -1 when it does not answer.
int sinkVolume();
// GNOME's color-scheme key as gsettings prints it ("'prefer-dark'").
QString gnomeColorScheme();

// A desktop entry in the user's applications folder whose program leaves a marker file when
// it runs; returns the marker's path.
QString installEntry(const QString &fileName, const QString &name);

} // namespace DesktopFixtures
