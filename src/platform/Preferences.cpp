/*
 * Stores typed settings as tagged text in an INI file and reads them back strictly. Setters build
 * the text and pass it to write(), which stores it and announces the key; typed reads fetch the
 * raw value, check its type or tag, and parse the rest. Each operation opens its own QSettings on
 * the same file, so nothing is cached here. Writing, removing and copying first ask
 * savingAllowed().
 */
#include "platform/Preferences.h"

#include "platform/SettingsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

// Each tag is exactly two characters long; hasTypeTag() and stringValue() rely on that.
const QStringList typeTags = {QStringLiteral("b:"), QStringLiteral("n:"), QStringLiteral("l:"),
                              QStringLiteral("d:"), QStringLiteral("t:"), QStringLiteral("s:")};

QSettings openSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nalia"),
                     QStringLiteral("Nalia"));
}

QString settingsPath() {
    return openSettings().fileName();
}

bool hasTypeTag(const QString &text) {
    return text.size() >= 2 && typeTags.contains(text.left(2));
}

// The text behind `tag` when `value` is text carrying that tag.
std::optional<QString> taggedText(const QVariant &value, QLatin1String tag) {
    // QSettings can return other types: a hand-written value with unquoted commas arrives as a
    // string list and is refused here.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (!text.startsWith(tag))
        return std::nullopt;
    return text.mid(tag.size());
}

QString compactJson(const QJsonDocument &document) {
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

} // namespace

Preferences &Preferences::standard() {
    static Preferences preferences;
    return preferences;
}

// The path comes from QSettings itself, so the file prepared is the one later opened.
Preferences::Preferences()
    : m_file(SettingsFile::prepare(settingsPath())) {
}

QVariant Preferences::raw(const QString &key) const {
    return openSettings().value(key);
}

void Preferences::write(const QString &key, const QVariant &value) {
    // No signal either, since nothing changed.
    if (!savingAllowed())
        return;
    {
        QSettings settings = openSettings();
        settings.setValue(key, value);
    }
    // Sent after the writing object is gone, and also when the new value equals the old one.
    Q_EMIT changed(key);
}

bool Preferences::contains(const QString &key) const {
    return openSettings().contains(key);
}

std::optional<bool> Preferences::boolValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("b:"));
    // Only the exact words count: "b:1" is neither, and an absent value compares unequal to both.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<double> Preferences::doubleValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("n:"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Shares the "n:" tag with doubleValue(), so "n:3" reads both ways, while "n:1.5" fails to parse
// here and gives nothing.
std::optional<qint64> Preferences::intValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("n:"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> Preferences::stringValue(const QString &key) const {
    const QVariant value = raw(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    // Checked before the general tag test, which knows "s:" too and would refuse every escaped
    // string.
    if (text.startsWith(QLatin1String("s:")))
        return text.mid(2);
    if (hasTypeTag(text))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> Preferences::dataValue(const QString &key) const {
    const QVariant value = raw(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QStringList> Preferences::stringListValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("l:"));
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : document.array()) {
        // One item of another type rejects the whole list: ["a",1] gives nothing, not a shortened
        // list.
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

std::optional<QVariantMap> Preferences::dictionaryValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("d:"));
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

std::optional<QDate> Preferences::dateValue(const QString &key) const {
    const auto text = taggedText(raw(key), QLatin1String("t:"));
    if (!text)
        return std::nullopt;
    const QDate date = QDate::fromString(*text, Qt::ISODate);
    // A day that does not exist, such as "t:2024-02-30", gives nothing.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void Preferences::setBool(const QString &key, bool value) {
    write(key, value ? QStringLiteral("b:true") : QStringLiteral("b:false"));
}

void Preferences::setDouble(const QString &key, double value) {
    // 17 significant digits bring every finite double back unchanged; 15 could lose the last bits.
    write(key, QString(u"n:" + QString::number(value, 'g', 17)));
}

void Preferences::setInt(const QString &key, qint64 value) {
    write(key, QString(u"n:" + QString::number(value)));
}

void Preferences::setString(const QString &key, const QString &value) {
    // "n:5" is stored as "s:n:5" and "s:x" as "s:s:x"; stringValue() takes off one tag, so both
    // return as given.
    write(key, hasTypeTag(value) ? QString(u"s:" + value) : value);
}

void Preferences::setData(const QString &key, const QByteArray &value) {
    // Needs no tag, because QSettings restores the byte array type itself.
    write(key, value);
}

void Preferences::setStringList(const QString &key, const QStringList &value) {
    write(key, QString(u"l:" + compactJson(QJsonDocument(QJsonArray::fromStringList(value)))));
}

void Preferences::setDictionary(const QString &key, const QVariantMap &value) {
    write(key, QString(u"d:" + compactJson(QJsonDocument(QJsonObject::fromVariantMap(value)))));
}

void Preferences::setDate(const QString &key, const QDate &value) {
    // Otherwise a bare "t:" would be stored, which contains() reports as present though no date
    // can be read.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    write(key, QString(u"t:" + value.toString(Qt::ISODate)));
}

void Preferences::remove(const QString &key) {
    if (!savingAllowed())
        return;
    {
        QSettings settings = openSettings();
        // QSettings also drops settings below the key, such as "a/b" with "a"; the signal names
        // just the key given.
        settings.remove(key);
    }
    Q_EMIT changed(key);
}

bool Preferences::copy(const QString &from, const QString &to) {
    if (!savingAllowed())
        return false;
    bool copied = false;
    {
        QSettings settings = openSettings();
        if (!settings.contains(from))
            return false;
        const QVariant value = settings.value(from);
        settings.setValue(to, value);
        // Forces the write now, so that the status checked next covers it.
        settings.sync();
        copied = settings.status() == QSettings::NoError && settings.value(to) == value;
    }
    // Sent even when the copy failed, as the value may already have changed for readers in this
    // process.
    Q_EMIT changed(to);
    return copied;
}

void Preferences::sync() {
    QSettings settings = openSettings();
    settings.sync();
}
