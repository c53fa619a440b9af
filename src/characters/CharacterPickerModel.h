#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class CharacterStore;
struct NaliaCharacter;

// The character block of the settings, for its view: one card per roster character (in roster
// order: id, display name, whether it is the chosen one), the chosen character's name field,
// its voices and the faces its art can show, and the switch that lets the stage take the
// characters' own colours. Everything is read from the character store, the roster, the art and
// the user defaults, so several views of it agree.
class CharacterPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectionChanged)
    // The stored name of the chosen character, empty when it has none.
    Q_PROPERTY(QString nameText READ nameText NOTIFY namesChanged)
    // The chosen character's own name, shown while the field is empty.
    Q_PROPERTY(QString namePlaceholder READ namePlaceholder NOTIFY selectionChanged)
    Q_PROPERTY(QString voiceLine READ voiceLine NOTIFY selectionChanged)
    Q_PROPERTY(QString expressionsLine READ expressionsLine NOTIFY selectionChanged)
    Q_PROPERTY(bool characterColours READ characterColours NOTIFY characterColoursChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, SelectedRole };

    // Over the program's character store.
    explicit CharacterPickerModel(QObject *parent = nullptr);
    CharacterPickerModel(CharacterStore &store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selectedID() const;
    QString nameText() const;
    QString namePlaceholder() const;
    QString voiceLine() const;
    QString expressionsLine() const;
    // "nalia.character.theme": a stored Boolean, else on.
    bool characterColours() const;

    // A card's click: chooses the character, also the one already chosen.
    Q_INVOKABLE void select(const QString &id);
    // Every edit of the name field stores its whole text, an empty one too.
    Q_INVOKABLE void setName(const QString &name);
    Q_INVOKABLE void setCharacterColours(bool on);

    // "<tagline> · Gemini voice: <voice> · Backup voice: <voice without "Neural">".
    static QString voiceLine(const NaliaCharacter &character);

Q_SIGNALS:
    void selectionChanged();
    void namesChanged();
    void characterColoursChanged();

private:
    void rowsChanged(int role);
    const NaliaCharacter &chosen() const;

    CharacterStore &m_store;
};
