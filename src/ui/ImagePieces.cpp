/*
 * Gives each piece its own image node, all of them showing parts of one shared texture.
 */
#include "ui/ImagePieces.h"

#include <QQuickWindow>
#include <QSGImageNode>

void layImagePieces(QSGNode &parent, QQuickWindow &window, QSGTexture *texture,
                    const QList<ImagePiece> &pieces) {
    if (pieces.isEmpty())
        delete texture;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QSGImageNode *node = window.createImageNode();
        node->setTexture(texture);
        // A single owner keeps the shared texture from being deleted twice.
        node->setOwnsTexture(i == 0);
        node->setFiltering(QSGTexture::Linear);
        node->setRect(pieces.at(i).rect);
        node->setSourceRect(pieces.at(i).source);
        parent.appendChildNode(node);
    }
}
