#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the desktop's opener: an `xdg-open` script placed first on PATH for this test
// process that records every address it is given, one a line, and exits with a chosen status.
class RecordingOpener {
public:
    explicit RecordingOpener(int exitStatus = 0);

    // The addresses opened so far, in order.
    QStringList opened() const;

private:
    QTemporaryDir m_folder;
};
