/*
 * Keeps one image node in step with a picture: made when there is first something to show, altered
 * only where it differs, and deleted when there is nothing to show.
 */
#include "characters/StagePicture.h"

#include "characters/StageTextures.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>

QSGTexture *StagePicture::show(const QImage &image, QRectF rect, StageTextures &textures,
                               QQuickWindow &window, bool opaque) {
    if (image.isNull() || rect.isEmpty()) {
        // Deleting the node also takes it out of its place; the null pointer makes the next
        // picture start a new one.
        delete m_image;
        m_image = nullptr;
        return nullptr;
    }
    QSGTexture *texture = textures.of(image, opaque, window);
    // A node joins the scene graph only once it has a texture: a renderer may look at it at once.
    const bool added = !m_image;
    if (added) {
        m_image = window.createImageNode();
        m_image->setFiltering(QSGTexture::Linear);
    }
    // A new node has no texture yet, so it passes here and gets its source rectangle, the whole
    // texture in pixels.
    if (m_image->texture() != texture) {
        m_image->setTexture(texture);
        m_image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    }
    if (m_image->rect() != rect)
        m_image->setRect(rect);
    if (added)
        m_place->appendChildNode(m_image);
    return texture;
}

QSGNode &StagePicture::addPlace(QSGNode &parent) {
    auto *place = new QSGNode;
    parent.appendChildNode(place);
    return *place;
}

QSGTransformNode *StagePicture::addTransform(QSGNode &parent) {
    auto *transform = new QSGTransformNode;
    parent.appendChildNode(transform);
    return transform;
}
