#pragma once

#include "ui/GlassStyle.h"
#include "ui/SpillPaintItem.h"

#include <QtQml/qqmlregistration.h>

// The frosted glass card behind a view: a rounded outline (a capsule or a circle when the
// radius reaches half the side) filled, rimmed, edged and shadowed as GlassStyle gives it.
// The shadows spill past the item's bounds. The card is drawn once into a texture and again
// only when its size or a property changes. Views use it as GlassBackground, which follows
// the appearance and the glass setting of the Theme.
class GlassCard : public SpillPaintItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY styleChanged)
    Q_PROPERTY(bool light READ light WRITE setLight NOTIFY styleChanged)
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY styleChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY styleChanged)
    Q_PROPERTY(QColor glow READ glow WRITE setGlow NOTIFY styleChanged)
    Q_PROPERTY(double glowAmount READ glowAmount WRITE setGlowAmount NOTIFY styleChanged)

public:
    explicit GlassCard(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool light() const { return m_input.light; }
    void setLight(bool light);
    double intensity() const { return m_input.intensity; }
    void setIntensity(double intensity);
    QColor tint() const { return m_input.tint; }
    void setTint(const QColor &tint);
    QColor glow() const { return m_input.glow; }
    void setGlow(const QColor &glow);
    double glowAmount() const { return m_input.glowAmount; }
    void setGlowAmount(double amount);

Q_SIGNALS:
    void styleChanged();

protected:
    double spill() const override;
    void paintSpilled(QPainter &painter, const QRectF &bounds) override;

private:
    template <typename T>
    void change(T &member, const T &value);

    double m_radius = 12;
    GlassStyle::Input m_input;
};
