#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The cloud-voice picker: the 30 voices as rows ("Aoede — Breezy"), the row of the configured
// voice ("Aoede" when none is configured; no row for a name outside the table), and the
// choice, written to the AI configuration. A choice the configuration file could not keep is
// said, not lost silently: it holds until the app quits.
class GeminiVoiceChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    // Empty, or why the last choice will not outlive this run.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY changed)

public:
    explicit GeminiVoiceChoice(QObject *parent = nullptr);

    static QStringList labels();
    int currentIndex() const;
    QString saveProblem() const;

    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();
};
