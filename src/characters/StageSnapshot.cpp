/*
 * Draws one still frame of the stage offscreen and can save it as a PNG. opennessFromText reads
 * the mouth's openness from text, render builds a scene through the shared builder and paints it,
 * and writeDebugSnapshot encodes that picture in memory before it touches the file.
 */
#include "characters/StageSnapshot.h"

#include "characters/SparkleParticle.h"
#include "characters/StageRenderer.h"
#include "characters/StageSceneBuilder.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

namespace StageSnapshot {

namespace {

constexpr double frozenClock = 1000.0;
constexpr double pixelsPerPoint = 2.0;

} // namespace

double opennessFromText(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || text.trimmed() != text || !std::isfinite(value))
        return 1.0;
    return std::clamp(value, 0.0, 3.0);
}

QImage render(double openness, bool wide) {
    const QSizeF size = wide ? QSizeF(1180, 820) : QSizeF(900, 900);
    StageInputs inputs;
    inputs.emotion = NaliaEmotion::confident;
    inputs.liveState = LiveState::speaking;
    inputs.level = 0.6;
    inputs.mouthFrame = int(std::trunc(openness));
    inputs.stageMode = wide ? CameraStageMode::wideStage : CameraStageMode::closeup;

    QImage image((size * pixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With this ratio set the painter works in points: 900 points across fill 1800 pixels.
    image.setDevicePixelRatio(pixelsPerPoint);
    image.fill(Qt::black);
    StageScene scene =
        StageSceneBuilder::app().build(inputs, image.size(), false, QDateTime::currentDateTime());
    // The builder leaves the particles empty, so they are added before painting.
    scene.particles = SparkleParticle::makeParticles();
    QPainter painter(&image);
    StageRenderer().paint(painter, size, scene, frozenClock);
    return image;
}

bool writeDebugSnapshot(const QString &path, double openness, bool wide) {
    QByteArray png;
    QBuffer buffer(&png);
    // The stage is opaque: without an alpha channel the file is smaller and encodes faster.
    const QImage image = render(openness, wide).convertToFormat(QImage::Format_RGB32);
    if (!image.save(&buffer, "PNG"))
        return false;
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a short write leaves an existing file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return false;
    std::fputs(("wrote " + path + u'\n').toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return true;
}

} // namespace StageSnapshot
