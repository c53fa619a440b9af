/*
 * Blurs in two passes, which gives the same result as a full two-dimensional Gaussian for far less
 * work: each row is blurred into an intermediate image, then each column of that image into the
 * result. Both public functions first convert to the one pixel format their pass reads, return
 * that converted image when there is nothing to blur, and otherwise hand blurImage a pair of
 * functions that unpack a pixel to floats and pack the sums again. The weights are computed once
 * per call and shared by both passes.
 */
#include "characters/GaussianBlur.h"

#include <QList>
#include <array>
#include <cmath>

namespace {

QList<float> kernel(double sigma) {
    // Three deviations hold nearly all of the curve: sigma 4 gives radius 12 and 25 weights. A
    // tiny sigma still gets radius 1.
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    QList<float> weights(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
        weights[i + radius] = float(weight);
        sum += weight;
    }
    // Weights that add up to 1 keep an even area at its own value.
    for (float &weight : weights)
        weight = float(weight / sum);
    return weights;
}

// The pixels of one row or column: `count` of them, `step` apart.
template <typename Pixel>
struct Line {
    Pixel *start;
    // Counted in pixels, not bytes: 1 along a row, the stride down a column.
    qsizetype step;
    Pixel &operator[](qsizetype i) const { return start[i * step]; }
};

// Blurs `in` into `out` with a pixel type of `Channels` channels, read and written by `Get`
// and `Put`.
template <int Channels, typename Pixel, typename Get, typename Put>
void blurLine(Line<const Pixel> in, Line<Pixel> out, int count, const QList<float> &weights,
              Get get, Put put) {
    const int radius = int(weights.size() / 2);
    for (int i = 0; i < count; ++i) {
        std::array<float, Channels> sum{};
        // Neighbours beyond the ends are left out and the rest are not reweighted, which makes the
        // outside count as transparent: an evenly opaque picture drops to a little over half at
        // its border.
        const int from = std::max(0, i - radius);
        const int to = std::min(count - 1, i + radius);
        for (int j = from; j <= to; ++j) {
            const std::array<float, Channels> value = get(in[j]);
            const float weight = weights[j - i + radius];
            for (int c = 0; c < Channels; ++c)
                sum[c] += weight * value[c];
        }
        out[i] = put(sum);
    }
}

// Rows, then columns, of an image whose pixels are of type Pixel.
template <int Channels, typename Pixel, typename Get, typename Put>
QImage blurImage(const QImage &source, double sigma, Get get, Put put) {
    const QList<float> weights = kernel(sigma);
    const int width = source.width();
    const int height = source.height();
    // Lines can be padded, so the distance between rows comes from the line length and not the
    // width: Qt gives an Alpha8 image 5 pixels wide lines of 8 bytes.
    const qsizetype stride = source.bytesPerLine() / qsizetype(sizeof(Pixel));
    QImage rows(source.size(), source.format());
    QImage result(source.size(), source.format());
    const auto *in = reinterpret_cast<const Pixel *>(source.constBits());
    auto *across = reinterpret_cast<Pixel *>(rows.bits());
    auto *out = reinterpret_cast<Pixel *>(result.bits());
    for (int y = 0; y < height; ++y)
        blurLine<Channels>(Line<const Pixel>{in + y * stride, 1},
                           Line<Pixel>{across + y * stride, 1}, width, weights, get, put);
    for (int x = 0; x < width; ++x)
        blurLine<Channels>(Line<const Pixel>{across + x, stride}, Line<Pixel>{out + x, stride},
                           height, weights, get, put);
    return result;
}

int channel(float value) {
    // Adding a half rounds to nearest, so 127.6 becomes 128; the clamp catches sums that float
    // error pushes past 255.
    return std::clamp(int(value + 0.5f), 0, 255);
}

} // namespace

QImage gaussianBlurred(const QImage &image, double sigma) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Written as a negation so that a NaN sigma also returns here.
    if (!(sigma > 0) || source.isNull())
        return source;
    return blurImage<4, QRgb>(
        source, sigma,
        [](QRgb pixel) {
            return std::array<float, 4>{float(qAlpha(pixel)), float(qRed(pixel)),
                                        float(qGreen(pixel)), float(qBlue(pixel))};
        },
        [](const std::array<float, 4> &sum) {
            const int alpha = channel(sum[0]);
            // Premultiplied colours may not exceed their alpha. The channels are rounded
            // separately, so each one is capped to keep that true.
            return qRgba(std::min(channel(sum[1]), alpha), std::min(channel(sum[2]), alpha),
                         std::min(channel(sum[3]), alpha), alpha);
        });
}

QImage gaussianBlurredAlpha(const QImage &image, double sigma) {
    const QImage source = image.convertToFormat(QImage::Format_Alpha8);
    if (!(sigma > 0) || source.isNull())
        return source;
    return blurImage<1, uchar>(
        source, sigma, [](uchar alpha) { return std::array<float, 1>{float(alpha)}; },
        [](const std::array<float, 1> &sum) { return uchar(channel(sum[0])); });
}
