#pragma once

#include <QImage>

// Gaussian blurs, done once when a soft shape is made, never per frame. Results keep the
// image's size; what lies outside counts as transparent, so callers leave a margin of three
// standard deviations around the shape.

// A premultiplied colour image, every channel blurred.
QImage gaussianBlurred(const QImage &image, double sigma);

// The alpha channel alone (a silhouette), as an Alpha8 image.
QImage gaussianBlurredAlpha(const QImage &image, double sigma);
