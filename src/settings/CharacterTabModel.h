#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CharacterArt;
class CharacterStore;
class NaliaSettings;

// The Character tab's pickers. The expression picker offers "Automatic (follows mood)" and the
// expressions the selected character has art for; it shows a hand-picked (locked) expression,
// and "Automatic" for anything else, a passing reaction included. The personality picker
// stores the persona's id and nothing else.
class CharacterTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList expressionLabels READ expressionLabels NOTIFY expressionsChanged)
    Q_PROPERTY(int expressionIndex READ expressionIndex NOTIFY expressionsChanged)
    Q_PROPERTY(QStringList personaLabels READ personaLabels CONSTANT)
    // -1 when the stored persona is none of the table.
    Q_PROPERTY(int personaIndex READ personaIndex NOTIFY personaChanged)

public:
    static inline const QString automaticLabel = QStringLiteral("Automatic (follows mood)");

    // Over the program's character store, art and settings.
    explicit CharacterTabModel(QObject *parent = nullptr);
    CharacterTabModel(CharacterStore &characters, CharacterArt &art, NaliaSettings &settings,
                      QObject *parent = nullptr);

    // "auto", then the raw names of the expressions with art, in case order.
    QStringList expressionTags() const;
    QStringList expressionLabels() const;
    int expressionIndex() const;
    Q_INVOKABLE void chooseExpression(int index);

    // "Hype Coach — High-energy motivator".
    static QStringList personaLabels();
    int personaIndex() const;
    Q_INVOKABLE void choosePersona(int index);

Q_SIGNALS:
    void expressionsChanged();
    void personaChanged();

private:
    CharacterStore &m_characters;
    CharacterArt &m_art;
    NaliaSettings &m_settings;
};
