#pragma once

#include "characters/ArtFrame.h"
#include "characters/FaceExpression.h"

#include <QByteArray>
#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

struct NaliaCharacter;

// Finds and caches the characters' image frames: for every expression up to four mouth frames
// (0 closed, 1 half open, 2 open, 3 open and rounded), named
// <artPrefix>_close_<expression>_<n> (neutral: <artPrefix>_close_<n>), .webp before .png.
// Art sets may be incomplete: frames may be missing or be byte copies of the closed frame, so
// this also decides which expressions can visibly talk and which frame stands in for another.
//
// Every operation takes a character id and looks its row up with NaliaCharacter::byID, so an
// unknown id draws the default character. Main thread only. Decoded frames are kept in a cache
// bounded in bytes; what is known about the files (which exist, which are copies) is kept for
// the life of the process, and costs a few bytes a file.
class CharacterArt {
public:
    // Six frames of 1024 × 1024 ARGB art: the four mouth frames of the face that speaks, the
    // outgoing face of a cross-fade and one more, so speaking never decodes a frame again.
    static constexpr qsizetype defaultDecodedBytes = qsizetype(6) * 1024 * 1024 * 4;

    // The process-wide instance over defaultFolders().
    static CharacterArt &shared();

    // The program's art (resourceDir()/art), then <project>/Assets when NALIA_PROJECT_DIR
    // names a project folder.
    static QStringList defaultFolders();

    // Searches `folders` in order, each for .webp then .png.
    explicit CharacterArt(QStringList folders, qsizetype decodedBytes = defaultDecodedBytes);
    CharacterArt(const CharacterArt &) = delete;
    CharacterArt &operator=(const CharacterArt &) = delete;

    // Raw bytes of the first file found, read afresh each time; nothing is kept.
    std::optional<QByteArray> fileData(const QString &base);
    // The first file that decodes; a miss is remembered for the life of the process. Null
    // image when there is none.
    QImage load(const QString &base);
    // Starts decoding `base` on a worker thread, for a frame that will be drawn soon; the next
    // load() of any frame takes the result in, waiting for it if need be.
    void preload(const QString &base);
    // Bytes of the decoded frames kept now.
    qsizetype decodedBytes() const { return m_decoded.totalCost(); }

    // Whether the expression's closed frame exists as an image, judged from the file's header
    // without decoding it.
    bool has(const QString &id, FaceExpression expression);
    // Whether some frame 1-3 exists and differs from frame 0, so the mouth visibly moves.
    bool talks(const QString &id, FaceExpression expression);
    // The frame number to draw for `index`, skipping frames that are missing or copies of 0.
    int effectiveIndex(const QString &id, FaceExpression expression, int index);
    // The base name of the image that frame() would draw.
    QString frameBase(const QString &id, FaceExpression expression, int index);
    // Expressions whose closed frame loads, in case order.
    QList<FaceExpression> available(const QString &id);
    // The image to draw; an expression without art falls back to neutral. Nothing when the
    // character has no neutral art either.
    std::optional<ArtFrame> frame(const QString &id, FaceExpression expression, int index);
    // The closed neutral face scaled (by averaging) to fill a character card of `tile` points
    // at `scale` pixels a point. Cards are drawn small and often, so these are kept apart from
    // the decoded frames; a null image when the character has no art.
    QImage cardPicture(const QString &id, QSizeF tile, double scale);
    // The closed frame of `expression` (neutral where it has no art) scaled likewise, decoded
    // and scaled on a worker thread unless it is kept already. The result is a null image when
    // the character has no art.
    QFuture<QImage> cardPictureLater(const QString &id, FaceExpression expression, QSizeF tile,
                                     double scale);
    // The expression to draw while speaking: this one if it talks, else the first substitute
    // that does, else neutral.
    FaceExpression talkingExpression(const QString &id, FaceExpression expression);

    static QString expressionPrefix(const NaliaCharacter &character, FaceExpression expression);

private:
    QStringList candidateFiles(const QString &base) const;
    void takePreloaded();
    // Keeps a decoded frame, or remembers that `base` does not decode.
    void remember(const QString &base, const QImage &image);
    bool readable(const QString &base);
    // A digest of the first file found, standing for its bytes; nothing when there is none.
    std::optional<QByteArray> digest(const QString &base);
    bool differsFromClosed(const QString &prefix, int index, const QByteArray &closed);
    // `expression` when it has art, else neutral.
    FaceExpression drawnExpression(const QString &id, FaceExpression expression);
    std::optional<ArtFrame> drawnFrame(const QString &id, FaceExpression drawn, int index);

    QStringList m_folders;
    QCache<QString, QImage> m_decoded;
    QSet<QString> m_missing;
    std::optional<std::pair<QString, QFuture<QImage>>> m_preloaded;
    QHash<QString, bool> m_readable;
    QHash<QString, std::optional<QByteArray>> m_digests;
    QHash<QString, bool> m_talkCache;
    // A few cards of every character, at about 100 KiB each, shared with the workers that
    // make them.
    class CardShelf {
    public:
        std::optional<QImage> find(const QString &key);
        void keep(const QString &key, const QImage &card);

    private:
        QMutex m_lock;
        QCache<QString, QImage> m_kept{4 << 20};
    };
    std::shared_ptr<CardShelf> m_cards = std::make_shared<CardShelf>();
};
