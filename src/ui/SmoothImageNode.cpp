/*
 * Sets up an image node once and hands it back unchanged afterwards, so `old` must come from here.
 */
#include "ui/SmoothImageNode.h"

#include <QQuickWindow>
#include <QSGImageNode>

QSGImageNode *smoothImageNode(QSGNode *old, QQuickWindow &window, bool &made) {
    made = old == nullptr;
    if (!made)
        return static_cast<QSGImageNode *>(old);
    QSGImageNode *node = window.createImageNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    return node;
}
