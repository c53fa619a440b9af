#pragma once

#include "platform/SettingsFile.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The user defaults: one per-user INI file (~/.config/Nalia/Nalia.ini) behind typed reads.
// Each read answers nothing both when the key is absent and when it holds a value of another
// type; `contains` tells the two apart, so "absent", "wrong type" and "false" stay distinct.
//
// INI keeps every value as text, so non-string values carry a type tag: "b:true", "n:1.5",
// "l:[...]" (JSON array of strings), "d:{...}" (JSON object), "t:2024-03-31" (a calendar day).
// Plain text is a string, which keeps hand-written string values working; a string that itself
// begins with a tag is stored behind "s:". Data values use QSettings' own @ByteArray form.
//
// The file is made ready at first use (see SettingsFile); when it could not be read nor moved
// aside, nothing is written over it in this run.
//
// Every write and removal through this object announces its key, so views that read a key at
// every drawing (the stage's colour switches) redraw as soon as another view changes it.
class Preferences : public QObject {
    Q_OBJECT

public:
    static Preferences &standard();

    bool contains(const QString &key) const;

    std::optional<bool> boolValue(const QString &key) const;
    std::optional<double> doubleValue(const QString &key) const;
    std::optional<qint64> intValue(const QString &key) const;
    std::optional<QString> stringValue(const QString &key) const;
    std::optional<QByteArray> dataValue(const QString &key) const;
    std::optional<QStringList> stringListValue(const QString &key) const;
    std::optional<QVariantMap> dictionaryValue(const QString &key) const;
    std::optional<QDate> dateValue(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setDouble(const QString &key, double value);
    void setInt(const QString &key, qint64 value);
    void setString(const QString &key, const QString &value);
    void setData(const QString &key, const QByteArray &value);
    void setStringList(const QString &key, const QStringList &value);
    void setDictionary(const QString &key, const QVariantMap &value);
    // An invalid date is not stored; the key is removed.
    void setDate(const QString &key, const QDate &value);
    void remove(const QString &key);
    // Stores under `to` exactly what is stored under `from`, whatever it holds, even a value no
    // typed read accepts; false when `from` holds nothing or the copy could not be written.
    bool copy(const QString &from, const QString &to);

    // Writes pending changes to disk; they are also written when the app quits.
    void sync();

    // Whether the settings file could not be read at start, and where it was kept then
    // (nothing when it could not be moved, and then no change is stored).
    bool unreadableAtStart() const { return m_file.unreadable; }
    std::optional<QString> keptAs() const { return m_file.keptAs; }

Q_SIGNALS:
    void changed(const QString &key);

private:
    Preferences();
    bool savingAllowed() const { return !m_file.unreadable || m_file.keptAs.has_value(); }
    QVariant raw(const QString &key) const;
    void write(const QString &key, const QVariant &value);

    const SettingsFile::Prepared m_file;
};
