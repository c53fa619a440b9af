#pragma once

#include <QImage>
#include <QList>
#include <utility>

class QQuickWindow;
class QSGTexture;

// The textures of the stage's pictures by the images' cache keys, the most recently shown
// last, with a few shown before kept besides the ones shown: the figure comes back to the same
// few pictures as it bobs. A picture goes to the scene graph once and stays while it is shown.
class StageTextures {
public:
    // Keeps `kept` textures besides the ones shown.
    explicit StageTextures(qsizetype kept = 6)
        : m_kept(kept) {}
    StageTextures(const StageTextures &) = delete;
    StageTextures &operator=(const StageTextures &) = delete;
    ~StageTextures();

    QSGTexture *of(const QImage &image, bool opaque, QQuickWindow &window);
    // Lets go of the textures shown longest ago; none of `shown` is let go.
    void forgetOld(const QList<QSGTexture *> &shown);

private:
    qsizetype m_kept;
    QList<std::pair<qint64, QSGTexture *>> m_textures;
};
