#pragma once

#include "ui/GlassShadowRing.h"
#include "ui/GlassStyle.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class GlassFrost;

// The glass card behind a view: a rounded outline (a capsule or a circle when the radius
// reaches half the side) filled, rimmed, edged and shadowed as GlassStyle gives it. The shadows
// spill past the item's bounds as a ring around it. The card's face (its fills and borders) is
// painted once and again only when its size or a property changes; while its `frost` frosts,
// the frost lays the face over the blur as one picture, else the card lays it over what lies
// behind. Views use it as GlassBackground, which follows the appearance and the glass setting
// of the Theme.
class GlassCard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("ui/GlassFrost.h")
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY styleChanged)
    Q_PROPERTY(bool light READ light WRITE setLight NOTIFY styleChanged)
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY styleChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY styleChanged)
    Q_PROPERTY(QColor glow READ glow WRITE setGlow NOTIFY styleChanged)
    Q_PROPERTY(double glowAmount READ glowAmount WRITE setGlowAmount NOTIFY styleChanged)
    Q_PROPERTY(GlassFrost *frost READ frost WRITE setFrost NOTIFY frostChanged)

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
    GlassFrost *frost() const { return m_frost; }
    void setFrost(GlassFrost *frost);

Q_SIGNALS:
    void styleChanged();
    void frostChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    template <typename T>
    void change(T &member, const T &value);
    void repaint();
    void relay();

    double m_radius = 12;
    GlassStyle::Input m_input;
    QPointer<GlassFrost> m_frost;
    GlassShadowRing m_ring;
    QImage m_shadows; // the ring's picture
    QImage m_face;
    double m_dpr = 1; // of the pictures
    bool m_dirty = true;
};
