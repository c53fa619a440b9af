#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CharacterStore;
class SpeechManager;

Q_MOC_INCLUDE("voice/SpeechManager.h")

// The backup voice section: which engine speaks when the cloud voice cannot (the user default
// "nalia.backupEngine", "auto" when absent), which online neural voice the selected character
// speaks with (kept per character by the speech manager), a preview per engine, and the speech
// manager's status line. It keeps nothing of its own.
class BackupVoiceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpeechManager *speech READ speech WRITE setSpeech NOTIFY speechChanged)
    Q_PROPERTY(QStringList engineLabels READ engineLabels CONSTANT)
    // -1 when the stored engine is none of the four.
    Q_PROPERTY(int engineIndex READ engineIndex NOTIFY engineChanged)
    Q_PROPERTY(QString voiceLabel READ voiceLabel NOTIFY voiceChanged)
    Q_PROPERTY(QStringList voiceLabels READ voiceLabels CONSTANT)
    // -1 when the stored voice is not one of the list.
    Q_PROPERTY(int voiceIndex READ voiceIndex NOTIFY voiceChanged)
    Q_PROPERTY(QStringList previewTitles READ previewTitles CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // Over the program's character store.
    explicit BackupVoiceModel(QObject *parent = nullptr);
    BackupVoiceModel(CharacterStore &characters, QObject *parent = nullptr);

    SpeechManager *speech() const { return m_speech; }
    void setSpeech(SpeechManager *speech);

    static QStringList engineLabels();
    int engineIndex() const;
    Q_INVOKABLE void chooseEngine(int index);

    // "Neural voice for " and the selected character's name.
    QString voiceLabel() const;
    // The voices without the word "Neural" ("en-US-JennyNeural" is "en-US-Jenny").
    static QStringList voiceLabels();
    int voiceIndex() const;
    Q_INVOKABLE void chooseVoice(int index);

    static QStringList previewTitles();
    // Speaks the preview sentence with that engine, whatever the engine choice says.
    Q_INVOKABLE void preview(int index);

    QString status() const;

Q_SIGNALS:
    void speechChanged();
    void engineChanged();
    void voiceChanged();
    void statusChanged();

private:
    CharacterStore &m_characters;
    QPointer<SpeechManager> m_speech;
};
