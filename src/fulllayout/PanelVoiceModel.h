#pragma once

#include "controller/ControllerViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Voice tab of the settings panel: the value texts of its sliders, the voice budget
// explained with the system voice that stands in, a preview of the voice, and the retry of
// the cloud voice after its models were put on hold.
class PanelVoiceModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString speedText READ speedText NOTIFY settingsChanged)
    Q_PROPERTY(QString silenceText READ silenceText NOTIFY settingsChanged)
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY budgetTextChanged)

public:
    static inline const QString previewLine =
        QStringLiteral("Hi, I'm Nalia. This is how I sound now. Do you like it?");

    explicit PanelVoiceModel(QObject *parent = nullptr);
    explicit PanelVoiceModel(NaliaController &controller, QObject *parent = nullptr);

    QString speedText() const;
    QString silenceText() const;
    QString budgetText() const;

    // Speaks the preview line through the whole voice chain, with the current voice.
    Q_INVOKABLE void preview();
    // Clears every cloud voice model's hold and the notice about it, then says the last reply
    // again (when there is one).
    Q_INVOKABLE void retryGeminiVoice();

Q_SIGNALS:
    void settingsChanged();
    void budgetTextChanged();

private:
    void bind(NaliaController &controller) override;
};
