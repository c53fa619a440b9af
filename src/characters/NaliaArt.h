#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

// The legacy pictures of the stage: four close-up and four wide-stage frames of the art set
// "nalia" (nalia_close_<n>.png, nalia_wide_<n>.png). The wide ones are Bella's wide stage; both
// are the last fallback when a character has no art of its own. Loaded once, at first use.
class NaliaArt {
public:
    // The process-wide instance over the folders of the character art.
    static NaliaArt &shared();

    // Loads the frames that exist, each from the first folder where it decodes.
    explicit NaliaArt(const QStringList &folders);

    const QList<QImage> &close() const { return m_close; }
    const QList<QImage> &wide() const { return m_wide; }

    // The picture for mouth frame `index` (clamped to the frames there are) of the wide list,
    // or the close-up list, falling back on the other list when one is empty; null when both
    // are.
    QImage frame(int index, bool wide) const;

private:
    QList<QImage> m_close;
    QList<QImage> m_wide;
};
