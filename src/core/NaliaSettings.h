#pragma once

#include "core/NaliaEmotion.h"
#include "core/NaliaSettingsData.h"

#include <QColor>
#include <QObject>
#include <optional>

// The settings record of the user defaults ("nalia.settings.v3"), read once at start, moved
// forward by the one-time migrations, and saved on every change.
class NaliaSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(NaliaSettingsData data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(bool isLight READ isLight NOTIFY dataChanged)
    Q_PROPERTY(QString voiceName READ voiceName WRITE setVoiceName NOTIFY voiceNameChanged)

public:
    static inline const QString key = QStringLiteral("nalia.settings.v3");
    static inline const QString voiceMigrationKey = QStringLiteral("nalia.voice.v2");
    static inline const QString appearanceMigrationKey = QStringLiteral("nalia.ui.v5");
    static inline const QString characterThemeKey = QStringLiteral("nalia.character.theme");

    enum class ColorScheme { light, dark };

    // The settings object of the program.
    static NaliaSettings &shared();

    // Reads the stored record and runs the migrations. The program uses shared(); another
    // instance reads the same user defaults, as a later launch would.
    explicit NaliaSettings(QObject *parent = nullptr);

    const NaliaSettingsData &data() const { return m_data; }
    // Publishes the record and saves it.
    void setData(const NaliaSettingsData &data);
    // Sets one field by name (for the views), then publishes and saves; false when the name
    // or the value does not fit, and then nothing changes.
    Q_INVOKABLE bool setField(const QString &name, const QVariant &value);

    // Stores the record as compact JSON; a record that cannot be encoded is not stored. Nothing
    // is stored during a run that found a stored value it could neither read nor keep aside.
    void save();

    // The mood's colour when the accent follows the mood, else the fixed accent colour.
    QColor accent(NaliaEmotion emotion) const;
    // "light" is light, "system" leaves it to the system (nothing), anything else is dark.
    std::optional<ColorScheme> colorScheme() const;
    // "light", or "system" while the application's palette is light.
    bool isLight() const;

    // The Gemini voice of nalia_config.json ("Aoede" when it names none); writing rewrites
    // that file, not the record.
    QString voiceName() const;
    void setVoiceName(const QString &name);

Q_SIGNALS:
    void dataChanged();
    void voiceNameChanged();

private:
    void load();
    bool keepUnreadableValue() const;
    void migrate();
    template <typename Edit>
    void change(Edit edit);

    NaliaSettingsData m_data;
    bool m_keepStoredValue = false;
};
