/*
 * Sorts a picture's tiles into opaque and translucent ones and leaves out those that are wholly
 * clear. Each tile is judged together with a border of one pixel but listed without it. The tile
 * size must be above 0, as the loops advance by it.
 */
#include "characters/TileCover.h"

namespace {

enum class Cover { clear, translucent, opaque };

// The alpha of the pixels in `area`: all 0, all 255, or anything else.
Cover coverOf(const QImage &image, QRect area) {
    bool anything = false;
    bool opaque = true;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int alpha = qAlpha(line[x]);
            anything = anything || alpha > 0;
            opaque = opaque && alpha == 255;
        }
        // Later rows cannot change this answer, so they are skipped.
        if (anything && !opaque)
            return Cover::translucent;
    }
    return opaque ? Cover::opaque : anything ? Cover::translucent : Cover::clear;
}

} // namespace

TileCover TileCover::of(const QImage &image, int tile) {
    // A single 32-bit format lets coverOf read each row as QRgb.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect bounds = pixels.rect();
    TileCover cover;
    for (int top = 0; top < pixels.height(); top += tile) {
        for (int left = 0; left < pixels.width(); left += tile) {
            // Edge tiles are cut to the picture: a width of 100 with tiles of 64 gives 64 and 36.
            const QRect square = QRect(left, top, tile, tile) & bounds;
            switch (coverOf(pixels, square.adjusted(-1, -1, 1, 1) & bounds)) {
            case Cover::opaque:
                cover.opaque.append(square);
                break;
            case Cover::translucent:
                cover.translucent.append(square);
                break;
            case Cover::clear:
                break;
            }
        }
    }
    return cover;
}
