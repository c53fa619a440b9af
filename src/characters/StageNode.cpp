/*
 * Turns one frame's layers into scene graph nodes whose order, set as they are made, is the
 * drawing order. Each update brings the pictures, the figure's tiles and the light meshes up to
 * date in place, skipping what has not changed. The nodes only borrow their textures from two
 * stores, so a store is told what is still shown only after the nodes have been switched to the
 * new textures.
 */
#include "characters/StageNode.h"

#include "characters/StageLayers.h"
#include "characters/StageMesh.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QSGVertexColorMaterial>
#include <utility>

namespace {

// The figure's tile covers kept besides the one shown.
constexpr qsizetype keptCovers = 6;
// The figure's tiles, in pixels of its picture.
constexpr int figureTile = 32;

// An unchanged mesh (the vignette, most frames) is not sent again.
void showMesh(QSGGeometryNode &node, const StageMesh &mesh) {
    if (mesh.isIn(*node.geometry()))
        return;
    mesh.writeTo(*node.geometry());
    // The renderer does not watch the vertices: without this mark it could go on drawing the old
    // ones.
    node.markDirty(QSGNode::DirtyGeometry);
}

// Two triangles for each tile of a picture of `size` shown with its top left at `origin`.
void showTiles(QSGGeometryNode &node, const QList<QRect> &tiles, QPoint origin, QSize size,
               QSGTexture *texture) {
    auto *material = static_cast<QSGOpaqueTextureMaterial *>(node.material());
    material->setTexture(texture);
    node.markDirty(QSGNode::DirtyMaterial);
    QSGGeometry &geometry = *node.geometry();
    // Six unindexed vertices a tile; an empty list leaves none, so nothing of the last picture
    // remains.
    geometry.allocate(int(tiles.size() * 6));
    QSGGeometry::TexturedPoint2D *vertex = geometry.vertexDataAsTexturedPoint2D();
    // The texture may be part of an atlas, so positions are scaled into its part: where that
    // starts at 0.5 and is 0.25 wide, pixel 32 of a picture 128 wide lies at 0.5 + 0.25 * 32 / 128
    // = 0.5625.
    const QRectF whole = texture->normalizedTextureSubRect();
    const auto corner = [&](int x, int y) {
        QSGGeometry::TexturedPoint2D point;
        point.set(float(origin.x() + x), float(origin.y() + y),
                  float(whole.x() + whole.width() * x / size.width()),
                  float(whole.y() + whole.height() * y / size.height()));
        return point;
    };
    for (const QRect &tile : tiles) {
        const int right = tile.x() + tile.width();
        const int bottom = tile.y() + tile.height();
        for (const auto &[x, y] : {std::pair(tile.x(), tile.y()), std::pair(right, tile.y()),
                                   std::pair(tile.x(), bottom), std::pair(tile.x(), bottom),
                                   std::pair(right, tile.y()), std::pair(right, bottom)})
            *vertex++ = corner(x, y);
    }
    node.markDirty(QSGNode::DirtyGeometry);
}

} // namespace

// Each layer is added as its member is made, back to front.
StageNode::StageNode()
    : m_backdrop(StagePicture::addPlace(*this))
    , m_stars(addMesh(*this))
    , m_figure(StagePicture::addTransform(*this))
    , m_spinner(StagePicture::addPlace(*this))
    , m_lights(addMesh(*this))
    , m_vignette(addMesh(*this)) {
}

// The nodes go first: they point at the textures.
StageNode::~StageNode() {
    // A deleted node takes itself out of its parent, so this meets a new first child each time
    // until none is left.
    while (QSGNode *child = firstChild())
        delete child;
}

QSGGeometryNode *StageNode::addMesh(QSGNode &parent) {
    auto *node = new QSGGeometryNode;
    node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0));
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    parent.appendChildNode(node);
    return node;
}

QSGGeometryNode *StageNode::addTiles(QSGNode &parent, bool opaque) {
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    QSGOpaqueTextureMaterial *material =
        opaque ? new QSGOpaqueTextureMaterial : new QSGTextureMaterial;
    material->setFiltering(QSGTexture::Linear);
    material->setFlag(QSGMaterial::Blending, !opaque);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    parent.appendChildNode(node);
    return node;
}

const TileCover &StageNode::coverOf(const QImage &image) {
    const qint64 key = image.cacheKey();
    const auto known = std::find_if(m_covers.begin(), m_covers.end(),
                                    [key](const auto &entry) { return entry.first == key; });
    if (known != m_covers.end())
        return known->second;
    // Entries leave in the order they came, not by last use. With seven held, the first goes
    // before the new one is added, so there are never more than seven. The reference returned
    // below holds only until the list changes again.
    if (m_covers.size() > keptCovers)
        m_covers.removeFirst();
    m_covers.append({key, TileCover::of(image, figureTile)});
    return m_covers.constLast().second;
}

// The figure's nodes exist only while it stands, so that no material points at a texture let go.
QSGTexture *StageNode::showFigure(const StageLayers &layers, QQuickWindow &window) {
    const QImage &picture = layers.figure.image;
    if (picture.isNull()) {
        delete m_figureOpaque;
        delete m_figureTranslucent;
        m_figureOpaque = m_figureTranslucent = nullptr;
        // Forgets the picture too, so that the same figure coming back fills its newly made tiles.
        m_figureShown = 0;
        return nullptr;
    }
    m_figure->setMatrix(QMatrix4x4(layers.figureTransform));
    // Asked for on every frame, changed or not, because update() passes the result to forgetOld()
    // as still shown.
    QSGTexture *figureTexture = m_textures.of(picture, false, window);
    if (!m_figureOpaque) {
        m_figureOpaque = addTiles(*m_figure, true);
        m_figureTranslucent = addTiles(*m_figure, false);
    }
    // Motion alone needs only the matrix set above; tiles and materials are set again just for a
    // new picture.
    if (picture.cacheKey() != m_figureShown) {
        const TileCover &cover = coverOf(picture);
        const QPoint origin = layers.figure.origin;
        showTiles(*m_figureOpaque, cover.opaque, origin, picture.size(), figureTexture);
        showTiles(*m_figureTranslucent, cover.translucent, origin, picture.size(), figureTexture);
        m_figureShown = picture.cacheKey();
    }
    return figureTexture;
}

void StageNode::update(const StageLayers &layers, QSizeF size, QQuickWindow &window) {
    const QRectF stage(QPointF(0, 0), size);
    QList<QSGTexture *> shown;
    const bool opaque = true;
    m_backdropTextures.forgetOld(
        {m_backdrop.show(layers.backdrop, stage, m_backdropTextures, window, opaque)});

    StageMesh stars;
    stars.add(layers.stars, StageMesh::Blend::over);
    showMesh(*m_stars, stars);

    shown << showFigure(layers, window);
    shown << m_spinner.show(layers.spinner, layers.spinnerRect, m_textures, window);

    StageMesh lights;
    // Glints and sparkles share one mesh, but only the glints follow the figure's transform.
    lights.add(layers.glints, StageMesh::Blend::add, layers.glintTransform);
    lights.add(layers.sparkles, StageMesh::Blend::add);
    showMesh(*m_lights, lights);

    const StageLayers::Vignette &vignette = layers.vignette;
    StageMesh edges;
    // Without a band between the radii the mesh stays empty and replaces the last one.
    if (vignette.outerRadius > vignette.clearRadius)
        edges.addRadialFade(vignette.centre, vignette.clearRadius, vignette.outerRadius,
                            vignette.edge);
    showMesh(*m_vignette, edges);

    // Comes last, when no node points at an earlier frame's texture any more. A hidden figure or
    // spinner has put a null in the list.
    m_textures.forgetOld(shown);
}
