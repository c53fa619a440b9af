#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The program's texts are worded for the Mac ("Mac", "Apple Notes", "Safari", "Finder"). On a
// Linux desktop those words would be false: the notes go to a folder of Markdown files, music to
// the MPRIS player, pages to the default browser. One table turns each such word into what the
// Linux host really does; the macOS host keeps every text as written. Only texts change: ids,
// tool names and stored values never pass through here.
class PlatformWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Host { MacOS, Linux };

    using QObject::QObject;

    // The host this build carries desktop actions out with.
    static Host host();

    // A text of the program as this system's host words it.
    Q_INVOKABLE static QString said(const QString &macText);
    // The same for a text of a table of literals (UTF-8).
    static QString said(const char *macText);
    static QString said(const QString &macText, Host host);
};
