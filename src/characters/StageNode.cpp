#include "characters/StageNode.h"

#include "characters/StageLayers.h"
#include "characters/StageMesh.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTextureMaterial>
#include <QSGVertexColorMaterial>
#include <utility>

namespace {

// Textures kept besides the ones shown.
constexpr qsizetype keptTextures = 6;
// The figure's tiles, in pixels of its picture.
constexpr int figureTile = 32;

void showMesh(QSGGeometryNode &node, const StageMesh &mesh) {
    mesh.writeTo(*node.geometry());
    node.markDirty(QSGNode::DirtyGeometry);
}

// Two triangles for each tile of a picture of `size` shown with its top left at `origin`.
void showTiles(QSGGeometryNode &node, const QList<QRect> &tiles, QPoint origin, QSize size,
               QSGTexture *texture) {
    auto *material = static_cast<QSGOpaqueTextureMaterial *>(node.material());
    material->setTexture(texture);
    node.markDirty(QSGNode::DirtyMaterial);
    QSGGeometry &geometry = *node.geometry();
    geometry.allocate(int(tiles.size() * 6));
    QSGGeometry::TexturedPoint2D *vertex = geometry.vertexDataAsTexturedPoint2D();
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

StageNode::StageNode() {
    m_backdrop = addPicture(*this);
    m_stars = addMesh(*this);
    m_figure = new QSGTransformNode;
    appendChildNode(m_figure);
    m_spinner = addPicture(*this);
    m_lights = addMesh(*this);
    m_vignette = addMesh(*this);
}

// The nodes go first: they point at the textures.
StageNode::~StageNode() {
    while (QSGNode *child = firstChild())
        delete child;
    for (const auto &[key, texture] : std::as_const(m_textures))
        delete texture;
}

StageNode::Picture StageNode::addPicture(QSGNode &parent) {
    Picture picture{new QSGNode, nullptr};
    parent.appendChildNode(picture.place);
    return picture;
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
    if (m_covers.size() > keptTextures)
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
        m_figureShown = 0;
        return nullptr;
    }
    m_figure->setMatrix(QMatrix4x4(layers.figureTransform));
    QSGTexture *figureTexture = texture(picture, false, window);
    if (!m_figureOpaque) {
        m_figureOpaque = addTiles(*m_figure, true);
        m_figureTranslucent = addTiles(*m_figure, false);
    }
    if (picture.cacheKey() != m_figureShown) {
        const TileCover &cover = coverOf(picture);
        const QPoint origin = layers.figure.origin;
        showTiles(*m_figureOpaque, cover.opaque, origin, picture.size(), figureTexture);
        showTiles(*m_figureTranslucent, cover.translucent, origin, picture.size(), figureTexture);
        m_figureShown = picture.cacheKey();
    }
    return figureTexture;
}

QSGTexture *StageNode::texture(const QImage &image, bool opaque, QQuickWindow &window) {
    const qint64 key = image.cacheKey();
    const auto known = std::find_if(m_textures.cbegin(), m_textures.cend(),
                                    [key](const auto &entry) { return entry.first == key; });
    QSGTexture *texture = nullptr;
    if (known != m_textures.cend()) {
        texture = known->second;
        m_textures.erase(known);
    } else {
        texture = window.createTextureFromImage(
            image, opaque
                       ? QQuickWindow::CreateTextureOptions()
                       : QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel));
    }
    m_textures.append({key, texture});
    return texture;
}

// Lets go of the textures shown longest ago; none of them is on a node any more.
void StageNode::forgetOldTextures(QList<QSGTexture *> shown) {
    for (qsizetype i = 0;
         i < m_textures.size() && m_textures.size() > keptTextures + shown.size();) {
        if (shown.contains(m_textures.at(i).second)) {
            ++i;
            continue;
        }
        delete m_textures.at(i).second;
        m_textures.removeAt(i);
    }
}

QSGTexture *StageNode::show(Picture &picture, const QImage &image, QRectF rect,
                            QQuickWindow &window, bool opaque) {
    if (image.isNull() || rect.isEmpty()) {
        // A hidden picture keeps no node, which would point at a texture let go of.
        delete picture.image;
        picture.image = nullptr;
        return nullptr;
    }
    QSGTexture *pictureTexture = texture(image, opaque, window);
    if (!picture.image) {
        picture.image = window.createImageNode();
        picture.image->setFiltering(QSGTexture::Linear);
        picture.place->appendChildNode(picture.image);
    }
    if (picture.image->texture() != pictureTexture) {
        picture.image->setTexture(pictureTexture);
        picture.image->setSourceRect(QRectF(QPointF(0, 0), pictureTexture->textureSize()));
    }
    if (picture.image->rect() != rect)
        picture.image->setRect(rect);
    return pictureTexture;
}

void StageNode::update(const StageLayers &layers, QSizeF size, QQuickWindow &window) {
    const QRectF stage(QPointF(0, 0), size);
    QList<QSGTexture *> shown;
    const bool opaque = true;
    shown << show(m_backdrop, layers.backdrop, stage, window, opaque);

    StageMesh stars;
    stars.add(layers.stars, StageMesh::Blend::over);
    showMesh(*m_stars, stars);

    shown << showFigure(layers, window);
    shown << show(m_spinner, layers.spinner, layers.spinnerRect, window);

    StageMesh lights;
    lights.add(layers.glints, StageMesh::Blend::add, layers.glintTransform);
    lights.add(layers.sparkles, StageMesh::Blend::add);
    showMesh(*m_lights, lights);

    const StageLayers::Vignette &vignette = layers.vignette;
    StageMesh edges;
    if (vignette.outerRadius > vignette.clearRadius)
        edges.addRadialFade(vignette.centre, vignette.clearRadius, vignette.outerRadius,
                            vignette.edge);
    showMesh(*m_vignette, edges);

    forgetOldTextures(shown);
}
