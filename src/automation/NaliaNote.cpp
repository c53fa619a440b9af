/*
 * Creates notes and turns them into JSON objects and back, with both directions relying on the
 * same eight key names. Whole-second dates mean that a fresh note can differ from its re-read copy
 * under ==.
 */
#include "automation/NaliaNote.h"

#include "core/JsonCoding.h"

NaliaNote NaliaNote::make(const QString &title, const QString &body, const QString &category) {
    // One reading of the clock serves both dates, so a new note starts with createdAt equal to
    // updatedAt.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return {QUuid::createUuid(), title, body, category, false, false, now, now};
}

QJsonObject NaliaNote::toJson() const {
    return {
        {QLatin1String("id"), JsonCoding::uuidString(id)},
        {QLatin1String("title"), title},
        {QLatin1String("body"), body},
        {QLatin1String("category"), category},
        {QLatin1String("isPinned"), isPinned},
        {QLatin1String("syncedToAppleNotes"), syncedToAppleNotes},
        {QLatin1String("createdAt"), JsonCoding::dateString(createdAt)},
        {QLatin1String("updatedAt"), JsonCoding::dateString(updatedAt)},
    };
}

std::optional<NaliaNote> NaliaNote::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    NaliaNote note;
    note.id = reader.uuid(QLatin1String("id"));
    note.title = reader.string(QLatin1String("title"));
    note.body = reader.string(QLatin1String("body"));
    note.category = reader.string(QLatin1String("category"));
    note.isPinned = reader.boolean(QLatin1String("isPinned"));
    note.syncedToAppleNotes = reader.boolean(QLatin1String("syncedToAppleNotes"));
    note.createdAt = reader.date(QLatin1String("createdAt"));
    note.updatedAt = reader.date(QLatin1String("updatedAt"));
    // Checked once after all the fields, so one failed read discards the whole note instead of
    // returning it half filled.
    if (!reader.ok())
        return std::nullopt;
    return note;
}
