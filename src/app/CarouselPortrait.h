#pragma once

#include "ui/SpillPaintItem.h"

#include <QImage>
#include <QtQml/qqmlregistration.h>

// The picture of a carousel card: the character's two colours as a diagonal gradient, its happy
// face (neutral where it has none) filling the card and fading out towards the card's foot, cut
// to the card's rounded outline, over a soft glow of the brighter colour that grows while the
// card is selected. The face is decoded off the main thread; the card shows its colours until
// it comes.
class CarouselPortrait : public SpillPaintItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString characterId READ characterId WRITE setCharacterId NOTIFY characterIdChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    // Whether the face has come.
    Q_PROPERTY(bool pictured READ pictured NOTIFY picturedChanged)

public:
    explicit CarouselPortrait(QQuickItem *parent = nullptr);

    static constexpr double cornerRadius = 30;

    QString characterId() const { return m_characterId; }
    void setCharacterId(const QString &id);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool pictured() const { return !m_picture.isNull(); }

Q_SIGNALS:
    void characterIdChanged();
    void selectedChanged();
    void picturedChanged();

protected:
    double spill() const override;
    void paintSpilled(QPainter &painter, const QRectF &bounds) override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void fetchPicture();

    QString m_characterId;
    bool m_selected = false;
    QImage m_picture;
    int m_fetch = 0; // counts requests, so that a late answer to an older one is dropped
};
