#pragma once

#include <QImage>
#include <QString>
#include <optional>

// Compositions of the figure kept on disk from one start to the next: blurring the figure's
// shadows is the largest piece of work before the first frame, and a start most often shows
// the face and size the last one showed. A picture is found by a digest of its key, so no key
// names a file of its own choosing; only the newest few are kept. A file that is not a whole
// picture of ours is not used.
class FigureDiskCache {
public:
    explicit FigureDiskCache(QString folder);
    // The user's cache folder for the program, "figure" in it.
    static QString defaultFolder();

    std::optional<QImage> find(const QString &key) const;
    // Written at once, as a start may well end (or be ended) soon after its first frame.
    void keep(const QString &key, const QImage &image) const;

    static constexpr int keptPictures = 9;

private:
    QString path(const QString &key) const;
    void removeAllButTheNewest() const;

    QString m_folder;
};
