#pragma once

#include "core/NaliaEmotion.h"
#include "core/NaliaSettingsData.h"

#include <QColor>
#include <QObject>
#include <optional>

// The plain fields of the settings record (all but the theme): type, name and setter.
#define NALIA_SETTINGS_FIELDS(X)                                                                   \
    X(QString, color1, setColor1)                                                                  \
    X(QString, color2, setColor2)                                                                  \
    X(QString, photoPath, setPhotoPath)                                                            \
    X(bool, accentFollowsMood, setAccentFollowsMood)                                               \
    X(QString, accent, setAccent)                                                                  \
    X(double, glass, setGlass)                                                                     \
    X(QString, appearance, setAppearance)                                                          \
    X(double, characterScale, setCharacterScale)                                                   \
    X(double, characterX, setCharacterX)                                                           \
    X(double, characterY, setCharacterY)                                                           \
    X(bool, sparkles, setSparkles)                                                                 \
    X(bool, glints, setGlints)                                                                     \
    X(bool, aura, setAura)                                                                         \
    X(bool, animatedBackground, setAnimatedBackground)                                             \
    X(QString, persona, setPersona)                                                                \
    X(double, speechRate, setSpeechRate)                                                           \
    X(bool, autoSpeak, setAutoSpeak)                                                               \
    X(bool, bargeIn, setBargeIn)                                                                   \
    X(double, silenceSeconds, setSilenceSeconds)

#define NALIA_SETTINGS_PROPERTY(Type, name, setter)                                                \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)
#define NALIA_SETTINGS_ACCESSORS(Type, name, setter)                                               \
    Type name() const {                                                                            \
        return m_data.name;                                                                        \
    }                                                                                              \
    void setter(const Type &value);
#define NALIA_SETTINGS_SIGNAL(Type, name, setter) void name##Changed();

// The settings record of the user defaults ("nalia.settings.v3"), read once at start, moved
// forward by the one-time migrations, and saved on every change; and the three effect switches
// kept in the user defaults beside it.
//
// Views bind to one property per field: each is announced only when its value really changes,
// so dragging one slider re-evaluates only what shows that field. `dataChanged` follows any
// change of the record. `isLight` follows the desktop's own light or dark look while the
// appearance is "system".
class NaliaSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(NaliaSettingsData data READ data WRITE setData NOTIFY dataChanged)
    // The theme's display name ("Ocean"); a name that is no theme is ignored.
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    NALIA_SETTINGS_FIELDS(NALIA_SETTINGS_PROPERTY)
    Q_PROPERTY(bool isLight READ isLight NOTIFY isLightChanged)
    Q_PROPERTY(QString voiceName READ voiceName WRITE setVoiceName NOTIFY voiceNameChanged)
    Q_PROPERTY(bool voiceNameSaved READ voiceNameSaved NOTIFY voiceNameChanged)
    // The switches: absent or not a Boolean reads as on.
    Q_PROPERTY(bool buttonSounds READ buttonSounds WRITE setButtonSounds NOTIFY buttonSoundsChanged)
    Q_PROPERTY(
        bool arcadeColours READ arcadeColours WRITE setArcadeColours NOTIFY arcadeColoursChanged)
    Q_PROPERTY(bool characterColours READ characterColours WRITE setCharacterColours NOTIFY
                   characterColoursChanged)

public:
    enum class ColorScheme { light, dark };

    // The settings object of the program.
    static NaliaSettings &shared();

    // Reads the stored record and runs the migrations. The program uses shared(); another
    // instance reads the same user defaults, as a later launch would.
    explicit NaliaSettings(QObject *parent = nullptr);

    const NaliaSettingsData &data() const { return m_data; }
    // Publishes the record and saves it; a record equal to the present one changes nothing.
    void setData(const NaliaSettingsData &data);
    // Sets one field by name, then publishes and saves; false when the name or the value does
    // not fit, and then nothing changes.
    Q_INVOKABLE bool setField(const QString &name, const QVariant &value);

    QString theme() const { return m_data.themeName(); }
    void setTheme(const QString &name);
    NALIA_SETTINGS_FIELDS(NALIA_SETTINGS_ACCESSORS)

    // Stores the record as compact JSON; a record that cannot be encoded is not stored. Nothing
    // is stored during a run that found a stored value it could neither read nor keep aside.
    void save();

    // The mood's colour when the accent follows the mood, else the fixed accent colour.
    QColor accent(NaliaEmotion emotion) const;
    // "light" is light, "system" leaves it to the system (nothing), anything else is dark.
    std::optional<ColorScheme> colorScheme() const;
    // "light", or "system" while the desktop looks light.
    bool isLight() const { return m_isLight; }

    // The Gemini voice of nalia_config.json ("Aoede" when it names none); writing rewrites
    // that file, not the record.
    QString voiceName() const;
    void setVoiceName(const QString &name);
    // Whether the last voice written reached the configuration file.
    bool voiceNameSaved() const { return m_voiceNameSaved; }

    bool buttonSounds() const;
    void setButtonSounds(bool on);
    bool arcadeColours() const;
    void setArcadeColours(bool on);
    bool characterColours() const;
    void setCharacterColours(bool on);

Q_SIGNALS:
    void dataChanged();
    void themeChanged();
    NALIA_SETTINGS_FIELDS(NALIA_SETTINGS_SIGNAL)
    void isLightChanged();
    void voiceNameChanged();
    void buttonSoundsChanged();
    void arcadeColoursChanged();
    void characterColoursChanged();

private:
    void load();
    bool keepUnreadableValue() const;
    void migrate();
    template <typename Edit>
    void change(Edit edit);
    void announceChanges(const NaliaSettingsData &before);
    bool isLightNow() const;
    void updateLightness();
    // Announces a switch whose stored value changed, whoever wrote it.
    void switchWritten(const QString &key);

    struct Switch {
        QString key;
        bool (*read)();
        void (NaliaSettings::*changed)();
        bool on;
    };

    NaliaSettingsData m_data;
    bool m_keepStoredValue = false;
    bool m_isLight = false;
    bool m_voiceNameSaved = true;
    QList<Switch> m_switches;
};

#undef NALIA_SETTINGS_PROPERTY
#undef NALIA_SETTINGS_ACCESSORS
#undef NALIA_SETTINGS_SIGNAL
