#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>

// The launch modes of the settings window and the app icons.
namespace SettingsModes {

// Chooses each app-icon theme in turn and reports, after a moment, where its image shows: a
// line with the desktop entry's path, then one line per id (an unknown id stands for the
// original theme).
QCoro::Task<QString> appIconTest(QStringList themeIDs);

// Shows the settings on `tab` ("appearance" when empty) in a 560 × 620 window, in the light
// look when `appearance` is "light" and otherwise the dark one (for this process only), and
// writes a capture of it to `path` after two seconds. Always 0: a capture that fails leaves no
// file.
int settingsShot(const QString &path, const QString &tab, const QString &appearance);

// The average colour of an image drawn into 8 × 8 pixels, as "r,g,b" (each 0-255, truncated);
// "nil" for no image.
QString colourFingerprint(const QImage &image);

} // namespace SettingsModes
