#pragma once

#include "characters/FigureLayer.h"
#include "characters/GlowSprites.h"
#include "characters/StageLayers.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;
struct StageScene;

// Draws the character stage with one QPainter, back to front: the backdrop with the aura, the
// stars, the character (shadows, picture, glints), the sparkle field and the vignette. Every
// layer is a closed formula of the scene and the clock t.
//
// The soft layers (the backdrop's gradient, glows, beams and floor, and the aura) carry no
// detail finer than their blurs: they are drawn at a quarter of the resolution, scaled up and
// kept until the scene changes or their clock moves. The backdrop's glows drift by at most a
// pixel in the quarter second its clock steps by; the aura's rings and pulse follow every
// frame. The character's pictures and shadows and the vignette are kept too. Drawing the same
// scene at the same t gives the same pixels whatever was drawn before.
//
// For the scene graph the renderer hands the same pictures over as layers instead: the
// backdrop at its own resolution for the graphics card to stretch, the figure's pictures with
// the transform that places them, and the small lights as marks.
class StageRenderer {
public:
    void paint(QPainter &painter, QSizeF size, const StageScene &scene, double t);
    // `scale` is the device pixels per unit of `size`.
    StageLayers layers(QSizeF size, double scale, const StageScene &scene, double t);
    // The layers for a scene graph that composes pictures only: the backdrop already at the
    // stage's resolution, the lights as stamps and the vignette as a picture.
    StageLayers stamped(QSizeF size, double scale, const StageScene &scene, double t);
    // The first figure drawn is looked up in `disk`, and kept there when it is made.
    void keepFirstFigureOnDisk(const FigureDiskCache &disk) { m_figure.keepFirstOnDisk(disk); }

    // The backdrop's clock advances in steps of this many seconds.
    static constexpr double backdropStep = 0.25;

private:
    // The soft layers and the aura: at a fraction of `pixels`, or at `pixels` for a photo.
    QImage backdrop(QSize pixels, QSizeF size, const StageScene &scene, double t);
    void paintBackdrop(QPainter &painter, QSizeF size, const StageScene &scene, double t);
    QImage stretchedBackdrop(QSize pixels, QSizeF size, const StageScene &scene, double t);
    QList<StageStamp> stamps(const QList<StageMark> &marks);
    QList<StageLayers::Light> lights(const QList<StageMark> &marks);
    QImage renderBackdrop(QSize pixels, QSizeF size, const StageScene &scene, double tau,
                          double auraClock);
    static StageLayers::Vignette vignette(QSizeF size, bool light);
    QImage vignettePicture(QSizeF size, double scale, bool light);
    static QList<QRect> shadedParts(QSizeF size, double scale, double clearRadius);
    void paintVignette(QPainter &painter, QSizeF size, bool light);
    static void paintSpinner(QPainter &painter, QSizeF size, double t);
    static QImage spinner(double scale, double t);

    GlowSprites m_sprites;
    FigureLayer m_figure;
    QImage m_backdrop;
    QString m_backdropKey;
    QImage m_stretchedBackdrop;
    qint64 m_stretchedFrom = 0;
    QImage m_vignette;
    QString m_vignetteKey;
};
