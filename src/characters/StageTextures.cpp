/*
 * Owns the textures and keeps them in order of last use. of moves the one it hands out to the end,
 * so forgetOld, walking from the front, deletes the longest unused first.
 */
#include "characters/StageTextures.h"

#include <QQuickWindow>
#include <QSGTexture>
#include <algorithm>

StageTextures::~StageTextures() {
    for (const auto &[key, texture] : std::as_const(m_textures))
        delete texture;
}

QSGTexture *StageTextures::of(const QImage &image, bool opaque, QQuickWindow &window) {
    const qint64 key = image.cacheKey();
    const auto known = std::find_if(m_textures.cbegin(), m_textures.cend(),
                                    [key](const auto &entry) { return entry.first == key; });
    QSGTexture *texture = nullptr;
    if (known != m_textures.cend()) {
        texture = known->second;
        // Taken out here and appended again below, which keeps the order of use.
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

void StageTextures::forgetOld(const QList<QSGTexture *> &shown) {
    // With 10 textures, 6 kept and 2 shown, two go. After a removal the index stays, as the next
    // entry slides into its place.
    for (qsizetype i = 0; i < m_textures.size() && m_textures.size() > m_kept + shown.size();) {
        if (shown.contains(m_textures.at(i).second)) {
            ++i;
            continue;
        }
        delete m_textures.at(i).second;
        m_textures.removeAt(i);
    }
}
