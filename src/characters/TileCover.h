#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// Which square tiles of a picture hold anything, and which of them are opaque throughout: the
// scene graph draws only those, the opaque ones without blending (so nothing behind them is
// drawn either). A tile counts its neighbouring pixels too, which a smooth scaling mixes in.
struct TileCover {
    QList<QRect> opaque;
    QList<QRect> translucent;

    static TileCover of(const QImage &image, int tile);
};
