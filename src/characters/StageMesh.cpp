/*
 * Turns marks and radial fades into one flat list of coloured triangles for the scene graph. add
 * and addRadialFade build outlines and pass them to fan or ring, which append to m_vertices
 * through vertex(), where m_transform is applied. Calls accumulate, in painting order. isIn then
 * tells whether a geometry already holds the same triangles, and writeTo copies them into it.
 */
#include "characters/StageMesh.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Points of the stage over which a disc's edge fades out, as a painter's antialiasing does.
constexpr double edgeFade = 1.0;
// Points sampled along each of the four curved sides of a four-pointed star.
constexpr int starSideSteps = 6;
// A radial fade's circles, as polygons: within a fifth of a point of a circle of 800 points.
constexpr int fadeSegments = 160;

QSGGeometry::ColoredPoint2D colourOf(const QColor &colour, StageMesh::Blend blend) {
    const float a = colour.alphaF();
    // Channels are premultiplied by the opacity. Pure red at half opacity gives (128, 0, 0, 128)
    // for `over`; otherwise alpha is 0, which under premultiplied blending leaves what is below
    // intact and adds the colour.
    const auto channel = [a](float value) { return uchar(std::lround(255 * value * a)); };
    return {0,
            0,
            channel(colour.redF()),
            channel(colour.greenF()),
            channel(colour.blueF()),
            uchar(blend == StageMesh::Blend::over ? std::lround(255 * a) : 0)};
}

int segmentsFor(double radius) {
    // A radius of 8 gives 20 segments; radii up to 4 get 10 and those above 19.2 get 48.
    return std::clamp(int(std::ceil(2.5 * radius)), 10, 48);
}

QList<QPointF> circle(QPointF centre, double radius, int segments) {
    QList<QPointF> points;
    points.reserve(segments + 1);
    // The end angle is included, so the last point meets the first and the shape closes.
    for (int i = 0; i <= segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        points.append(centre + radius * QPointF(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// The outline of StagePaint::fourPointedStar, closed.
QList<QPointF> starOutline(QPointF centre, double radius) {
    const double k = 0.18 * radius;
    const QPointF tips[] = {{0, -radius}, {radius, 0}, {0, radius}, {-radius, 0}};
    const QPointF waists[] = {{k, -k}, {k, k}, {-k, k}, {-k, -k}};
    QList<QPointF> points{centre + tips[0]};
    for (int side = 0; side < 4; ++side) {
        const QPointF from = tips[side];
        const QPointF control = waists[side];
        const QPointF to = tips[(side + 1) % 4];
        for (int step = 1; step <= starSideSteps; ++step) {
            const double s = double(step) / starSideSteps;
            // A quadratic curve that bends toward the waist without reaching it: at radius 10 the
            // first side's midpoint is (3.4, -3.4), its waist (1.8, -1.8).
            points.append(centre + (1 - s) * (1 - s) * from + 2 * (1 - s) * s * control +
                          s * s * to);
        }
    }
    return points;
}

} // namespace

void StageMesh::add(const QList<StageMark> &marks, Blend blend, const QTransform &transform) {
    m_transform = transform;
    constexpr Vertex clear{0, 0, 0, 0, 0, 0};
    for (const StageMark &mark : marks) {
        // Written as a negation so that a NaN radius is skipped too.
        if (!(mark.radius > 0) || mark.colour.alpha() == 0)
            continue;
        const Vertex colour = colourOf(mark.colour, blend);
        switch (mark.shape) {
        case StageMark::Shape::glowDot:
            fan(mark.centre, circle(mark.centre, mark.radius, segmentsFor(mark.radius)), colour,
                clear);
            break;
        case StageMark::Shape::fourPointedStar:
            fan(mark.centre, starOutline(mark.centre, mark.radius), colour, colour);
            break;
        case StageMark::Shape::disc: {
            const double inner = std::max(0.0, mark.radius - edgeFade / 2);
            const double outer = mark.radius + edgeFade / 2;
            // Both circles need the same number of segments, because ring() joins their points
            // pairwise. A disc of radius 3 is solid to 2.5 and clear at 3.5.
            const int segments = segmentsFor(outer);
            fan(mark.centre, circle(mark.centre, inner, segments), colour, colour);
            ring(circle(mark.centre, inner, segments), circle(mark.centre, outer, segments), colour,
                 clear);
            break;
        }
        }
    }
}

void StageMesh::addRadialFade(QPointF centre, double from, double to, const QColor &colour) {
    // Drops the transform left by an earlier add(), so the fade is in the geometry's own
    // coordinates.
    m_transform = QTransform();
    ring(circle(centre, from, fadeSegments), circle(centre, to, fadeSegments), {0, 0, 0, 0, 0, 0},
         colourOf(colour, Blend::over));
}

StageMesh::Vertex StageMesh::vertex(QPointF point, Vertex colour) const {
    const QPointF mapped = m_transform.map(point);
    colour.x = float(mapped.x());
    colour.y = float(mapped.y());
    return colour;
}

void StageMesh::fan(QPointF centre, const QList<QPointF> &rim, Vertex inside, Vertex edge) {
    const Vertex middle = vertex(centre, inside);
    // Triangles share no vertices in this drawing mode, so the middle is repeated for each. The
    // rim must already be closed; fewer than two points give nothing.
    for (qsizetype i = 1; i < rim.size(); ++i)
        m_vertices << middle << vertex(rim.at(i - 1), edge) << vertex(rim.at(i), edge);
}

void StageMesh::ring(const QList<QPointF> &near, const QList<QPointF> &far, Vertex inside,
                     Vertex outside) {
    for (qsizetype i = 1; i < std::min(near.size(), far.size()); ++i) {
        const Vertex a = vertex(near.at(i - 1), inside);
        const Vertex b = vertex(near.at(i), inside);
        const Vertex c = vertex(far.at(i - 1), outside);
        const Vertex d = vertex(far.at(i), outside);
        // Splits each four-sided piece along its b-c diagonal into two triangles.
        m_vertices << a << c << b << b << c << d;
    }
}

bool StageMesh::isIn(const QSGGeometry &geometry) const {
    // Counts are compared first, so memcmp does not run past a shorter geometry.
    return geometry.vertexCount() == m_vertices.size() &&
           std::memcmp(geometry.vertexData(), m_vertices.constData(),
                       m_vertices.size() * sizeof(Vertex)) == 0;
}

void StageMesh::writeTo(QSGGeometry &geometry) const {
    geometry.setDrawingMode(QSGGeometry::DrawTriangles);
    // The geometry must use the ColoredPoint2D layout. Allocation comes before the copy, as it
    // sizes the buffer; marking the node dirty is left to the caller.
    geometry.allocate(int(m_vertices.size()));
    std::copy(m_vertices.cbegin(), m_vertices.cend(), geometry.vertexDataAsColoredPoint2D());
}
