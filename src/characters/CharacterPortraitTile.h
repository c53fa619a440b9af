#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A character's card picture: its two colours as a diagonal gradient and its closed-mouth
// neutral portrait over them (filling the tile, a little lowered), clipped to a rounded square.
class CharacterPortraitTile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString characterId READ characterId WRITE setCharacterId NOTIFY characterIdChanged)

public:
    explicit CharacterPortraitTile(QQuickItem *parent = nullptr);

    QString characterId() const { return m_characterId; }
    void setCharacterId(const QString &id);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void characterIdChanged();

private:
    QString m_characterId;
};
