#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CharacterArt;
class CharacterStore;

// The top bar's character menu: its label names the selected character (with the emoji of a
// hand-picked expression); its menu switches character, locks an expression the character
// has art for, or hands the face back to the mood.
class CharacterSwitcherModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // The locked expression's emoji; empty while the face follows the mood or a passing
    // reaction.
    Q_PROPERTY(QString emoji READ emoji NOTIFY changed)
    // Maps of "label" and "symbol", in roster order.
    Q_PROPERTY(QVariantList characters READ characters NOTIFY changed)
    Q_PROPERTY(QString autoTitle READ autoTitle CONSTANT)
    Q_PROPERTY(QString autoSymbol READ autoSymbol NOTIFY changed)
    Q_PROPERTY(QStringList expressions READ expressions NOTIFY changed)

public:
    static inline const QString autoLabel = QStringLiteral("Auto (follows mood)");

    // Over the program's character store and art.
    explicit CharacterSwitcherModel(QObject *parent = nullptr);
    CharacterSwitcherModel(CharacterStore &store, CharacterArt &art, QObject *parent = nullptr);

    QString name() const;
    QString emoji() const;
    QVariantList characters() const;
    static QString autoTitle() { return autoLabel; }
    QString autoSymbol() const;
    QStringList expressions() const;

    // Indexes outside the lists do nothing.
    Q_INVOKABLE void chooseCharacter(int index);
    Q_INVOKABLE void chooseAuto();
    Q_INVOKABLE void chooseExpression(int index);

Q_SIGNALS:
    void changed();

private:
    CharacterStore &m_store;
    CharacterArt &m_art;
};
