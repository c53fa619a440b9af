#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <mutex>

// The legacy pictures of the stage: four close-up and four wide-stage frames of the art set
// "nalia" (nalia_close_<n>.png, nalia_wide_<n>.png). The wide ones are Bella's wide stage; both
// are the last fallback when a character has no art of its own. Each list is decoded the first
// time it is asked for: most characters have art of their own and never need it, and start-up
// should not pay for eight large pictures it may never show.
class NaliaArt {
public:
    // The process-wide instance over the folders of the character art.
    static NaliaArt &shared();

    // Over the folders to load the frames from; each frame that exists is taken from the first
    // folder where it decodes.
    explicit NaliaArt(const QStringList &folders);

    const QList<QImage> &close() const;
    const QList<QImage> &wide() const;

    // The picture for mouth frame `index` (clamped to the frames there are) of the wide list,
    // or the close-up list, falling back on the other list when one is empty; null when both
    // are.
    QImage frame(int index, bool wide) const;

private:
    // One list of frames, decoded once at its first use, from whichever thread asks first.
    struct LazyFrames {
        QString prefix;
        mutable std::once_flag loaded;
        mutable QList<QImage> frames;
    };
    const QList<QImage> &frames(const LazyFrames &lazy) const;

    QStringList m_folders;
    LazyFrames m_close;
    LazyFrames m_wide;
};
