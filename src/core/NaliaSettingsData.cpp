/*
 * Converts the settings record to JSON and back, and sets single fields by name, by walking the
 * record's Qt properties rather than listing the fields by hand. The theme takes its own path
 * throughout, because its member is an enumeration while its property is a string. Reading passes
 * all keys through one ObjectReader and looks at its verdict once, at the end, so a caller gets a
 * complete record or none. A new double field must also join the list in toStoredBytes, which is
 * written by hand.
 */
#include "core/NaliaSettingsData.h"

#include "core/JsonCoding.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <cmath>

namespace {

const QLatin1String themeKey("theme");

// The properties of the record that are plain fields (all but the theme).
QList<QMetaProperty> plainFields() {
    QList<QMetaProperty> fields;
    const QMetaObject &meta = NaliaSettingsData::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (QLatin1String(meta.property(i).name()) != themeKey)
            fields.append(meta.property(i));
    }
    return fields;
}

// Integers count as well, because QML hands over a whole number such as 1 as an int even where the
// field is a double.
bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Any type other than bool and double is read as a string, so a field of a new type needs its own
// case here.
QJsonValue readField(JsonCoding::ObjectReader &reader, const QMetaProperty &field) {
    const QLatin1String key(field.name());
    switch (field.metaType().id()) {
    case QMetaType::Bool:
        return reader.boolean(key);
    case QMetaType::Double:
        return reader.number(key);
    default:
        return reader.string(key);
    }
}

} // namespace

void NaliaSettingsData::setThemeName(const QString &name) {
    theme = backgroundThemeFromRaw(name).value_or(theme);
}

bool NaliaSettingsData::setField(const QString &name, const QVariant &value) {
    if (name == themeKey) {
        const auto chosen = backgroundThemeFromRaw(value.toString());
        // toString() also converts other types to text, so the type is checked besides the name.
        if (value.typeId() != QMetaType::QString || !chosen)
            return false;
        theme = *chosen;
        return true;
    }
    const QMetaObject &meta = staticMetaObject;
    // An unknown name gives -1, which is below the offset and so is refused by the same test.
    const int index = meta.indexOfProperty(name.toLatin1().constData());
    if (index < meta.propertyOffset())
        return false;
    const QMetaProperty field = meta.property(index);
    // A double field takes 1 as well as 1.0, and the write converts it; a bool field refuses the
    // string "true".
    const bool fits = field.metaType().id() == QMetaType::Double
                          ? isNumber(value)
                          : value.metaType() == field.metaType();
    return fits && field.writeOnGadget(this, value);
}

QJsonObject NaliaSettingsData::toJson() const {
    QJsonObject object{{themeKey, themeName()}};
    for (const QMetaProperty &field : plainFields())
        object.insert(QLatin1String(field.name()),
                      QJsonValue::fromVariant(field.readOnGadget(this)));
    return object;
}

std::optional<QByteArray> NaliaSettingsData::toStoredBytes() const {
    // JSON has no NaN or infinity: Qt would write null instead, and the strict fromJson would then
    // refuse the whole record.
    for (const double number :
         {glass, characterScale, characterX, characterY, speechRate, silenceSeconds}) {
        if (!std::isfinite(number))
            return std::nullopt;
    }
    return JsonCoding::toJsonWithEscapedSlashes(QJsonDocument(toJson()));
}

std::optional<NaliaSettingsData> NaliaSettingsData::fromJson(const QJsonValue &value) {
    JsonCoding::ObjectReader reader(value);
    NaliaSettingsData data;
    const auto theme = backgroundThemeFromRaw(reader.string(themeKey));
    if (!theme)
        reader.fail();
    data.theme = theme.value_or(data.theme);
    for (const QMetaProperty &field : plainFields())
        field.writeOnGadget(&data, readField(reader, field).toVariant());
    if (!reader.ok())
        return std::nullopt;
    return data;
}

std::optional<NaliaSettingsData> NaliaSettingsData::fromStoredBytes(const QByteArray &bytes) {
    const auto value = JsonCoding::parse(bytes);
    return value ? fromJson(*value) : std::nullopt;
}
