#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <optional>

// One of the user's notes, as listed and as stored in notes.json.
struct NaliaNote {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(bool isPinned MEMBER isPinned)
    Q_PROPERTY(bool syncedToAppleNotes MEMBER syncedToAppleNotes)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt)

public:
    QUuid id;
    QString title;
    QString body;
    // A free label; the app writes "Guide", "Idea", "Voice Note", "Studio Note", "Nalia Reply",
    // "Chat Note" and "Quick Note".
    QString category;
    bool isPinned = false;
    // True once a copy went to the notes application (it is not linked to the note after).
    bool syncedToAppleNotes = false;
    QDateTime createdAt;
    QDateTime updatedAt; // the last change of content; pinning does not count

    // A new unpinned note with a fresh id, created and updated now.
    static NaliaNote make(const QString &title, const QString &body, const QString &category);

    // The eight fields under their own names; dates lose any fraction of a second.
    QJsonObject toJson() const;
    // Strict: all eight keys with their JSON types, a UUID and dates in the stores' form;
    // extra keys are ignored.
    static std::optional<NaliaNote> fromJson(const QJsonValue &value);

    friend bool operator==(const NaliaNote &, const NaliaNote &) = default;
};

Q_DECLARE_METATYPE(NaliaNote)
