#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The small texts and colours of chat lines as the history shows them: who said a line, when,
// the mood's colour, and a saved chat's date line.
class ChatTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "You" for the user; else the companion's name, a middle dot and the mood's label.
    Q_INVOKABLE static QString sender(bool isUser, const QString &companionName,
                                      const QString &mood);
    // Hours and minutes in the locale's short form, in local time.
    Q_INVOKABLE static QString shortTime(const QDateTime &time);
    // The colour of a mood by its label ("Playful"); an unknown label gives the first mood's.
    Q_INVOKABLE static QColor moodColor(const QString &mood);
    // The abbreviated date and the short time of the last change, a middle dot and the count
    // of lines: "Mar 4, 2025, 9:41 PM · 12 messages".
    Q_INVOKABLE static QString savedChatLine(const QDateTime &updated, int messageCount);
};
