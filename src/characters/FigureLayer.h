#pragma once

#include "characters/FigureDiskCache.h"

#include <QCache>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;
struct ArtFrame;
struct PortraitPlacement;
struct StageScene;

// The character's picture with its two shadows, drawn in one go: the pictures and the blurred
// silhouettes are made once at a resolution a little above the one they are shown at (sizes
// rise in steps of 5 %, so a gliding or resized figure makes few of them) and composed into
// one image, which is drawn with the placement's tilt, scale and position. The shadows are
// made once per face (mouth frames share the outline), the pictures once per frame of art, and
// the last few compositions are kept (the bob moves the far shadow by whole pixels only).
class FigureLayer {
public:
    // The composed picture, made at `pixelsPerPoint` of the frame; its top left lies at
    // `origin` pixels from the frame's top left.
    struct Composite {
        QImage image;
        QPoint origin;
        double pixelsPerPoint = 1;
    };

    void paint(QPainter &painter, const StageScene &scene, const PortraitPlacement &placement);
    // A null image when the frame is empty. `deviceScale` is the pixels per point it is shown at.
    Composite composite(const StageScene &scene, const PortraitPlacement &placement,
                        double deviceScale);
    // The pieces of the next composition made are looked up in `disk` first, and kept there
    // when they are made.
    void keepFirstOnDisk(const FigureDiskCache &disk);

private:
    static QString pictureKey(const QImage &image, QSize pixels);
    static QImage scaledPicture(const QImage &image, QSize pixels);
    QImage picture(const QImage &image, QSize pixels);
    static QString shadowKey(const ArtFrame &art, QSize pixels, double sigma);
    // The blurred black silhouette with a margin of three deviations around the picture.
    static QImage silhouette(const QImage &image, QSize pixels, double sigma);
    QImage compose(const StageScene &scene, QSize pixels, double k, int drop);
    static QString stableKey(const ArtFrame &art);

    // Bounded in bytes, so a large window keeps fewer of them rather than more memory. In the
    // default window a picture takes about 2 MiB, a shadow 2.2 and a composition 2.4: room for
    // a talking face's four mouth frames and a cross-fade's outgoing face, the two shadows of
    // two faces, and one face's compositions through its whole bob (four or five steps of the
    // far shadow) with a spare, so an idle figure is composed only while its first bob runs.
    QCache<QString, QImage> m_pictures{10 << 20};
    QCache<QString, QImage> m_shadows{10 << 20};
    QCache<QString, QImage> m_compositions{16 << 20};
    std::optional<FigureDiskCache> m_disk;
};
