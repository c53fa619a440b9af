#pragma once

#include "characters/StageMark.h"

#include <QList>
#include <QSGGeometry>
#include <QTransform>

// The stage's small lights as coloured triangles for the scene graph, whose blending takes
// premultiplied colours: a light drawn over what is below keeps its opacity as alpha, a light
// whose colour adds to what is below has an alpha of 0, so the same blending adds it.
class StageMesh {
public:
    enum class Blend { over, add };

    // `transform` maps the marks' coordinates onto the stage.
    void add(const QList<StageMark> &marks, Blend blend, const QTransform &transform = {});
    // A band about `centre`, clear at radius `from` and `colour` at `to`, drawn over.
    void addRadialFade(QPointF centre, double from, double to, const QColor &colour);
    qsizetype vertexCount() const { return m_vertices.size(); }
    // Whether `geometry` holds these triangles already.
    bool isIn(const QSGGeometry &geometry) const;
    // Makes `geometry` hold the triangles (as QSGGeometry::DrawTriangles).
    void writeTo(QSGGeometry &geometry) const;

private:
    using Vertex = QSGGeometry::ColoredPoint2D;
    void fan(QPointF centre, const QList<QPointF> &rim, Vertex inside, Vertex edge);
    // The band between two outlines of as many points, shaded from one to the other.
    void ring(const QList<QPointF> &near, const QList<QPointF> &far, Vertex inside, Vertex outside);
    Vertex vertex(QPointF point, Vertex colour) const;

    QList<Vertex> m_vertices;
    QTransform m_transform;
};
