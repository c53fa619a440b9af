/*
 * Turns a character, a face and a mouth index into a decoded image. The request first settles on a
 * face that has art, then on a mouth frame that differs from the closed one, and the resulting
 * base name goes through load(), which consults the caches before the disk. Answers about files
 * are remembered by base name or prefix, so art added or replaced while the program runs may go
 * unnoticed. Workers decode preloaded frames and cards from file lists prepared beforehand; the
 * card shelf, behind its own lock, is the one cache they write to.
 */
#include "characters/CharacterArt.h"

#include "characters/NaliaCharacter.h"
#include "characters/StageBackground.h"
#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>

namespace {

// Highest mouth frame number, so a face has frames 0 to 3.
constexpr int lastFrame = 3;

QString frameName(const QString &prefix, int index) {
    return prefix + u'_' + QString::number(index);
}

// Brings a mouth index into range: 7 becomes 3 and -1 becomes 0.
int clampFrame(int index) {
    return std::clamp(index, 0, lastFrame);
}

// The art's files are named by their format. Left to find the format out, a reader loads every
// image format plugin to ask each whether it knows the file.
void readAsNamed(QImageReader &reader) {
    reader.setFormat(QFileInfo(reader.fileName()).suffix().toLatin1());
    // With detection off, a file whose content does not match its suffix counts as undecodable.
    reader.setAutoDetectImageFormat(false);
}

// The first of `files` that decodes; a null image when none does. Safe on any thread.
QImage firstDecoded(const QStringList &files) {
    // A damaged file does not end the search: if the .webp fails to decode, the .png after it is
    // tried.
    for (const QString &path : files) {
        QImageReader reader(path);
        readAsNamed(reader);
        if (QImage image = reader.read(); !image.isNull())
            return image;
    }
    return {};
}

// A card picture is made once per character, face, card size and pixel density.
QString cardKey(const QString &id, FaceExpression expression, QSizeF tile, double scale) {
    // For a 96 by 128 tile at scale 2 the key ends in "@96x128*2".
    return id + u'/' + expression.rawValue() + u'@' + QString::number(tile.width()) + u'x' +
           QString::number(tile.height()) + u'*' + QString::number(scale);
}

// The art scaled (by averaging) to fill a card of `tile` points at `scale` pixels a point,
// keeping its shape. Safe on any thread.
QImage cardScaled(const QImage &art, QSizeF tile, double scale) {
    // The fill is worked out in points and then multiplied into pixels: a filled size of 120 × 120
    // at scale 2 gives a 240 × 240 image. That size already has the art's shape, hence
    // IgnoreAspectRatio below. What overhangs the tile is kept, for the painter to clip.
    const QRectF filled = StageBackground::aspectFill(art.deviceIndependentSize(), tile);
    return art.scaled((filled.size() * scale).toSize(), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

// The expressions whose talking frames stand in, in order, while one without them speaks.
QList<FaceExpression> talkingSubstitutes(FaceExpression expression) {
    // Each list ends in neutral, the face talkingExpression() settles on anyway; neutral itself
    // has nothing further to try.
    switch (expression.value()) {
    case FaceExpression::neutral:
        return {};
    case FaceExpression::laugh:
    case FaceExpression::shy:
    case FaceExpression::love:
        return {FaceExpression::happy, FaceExpression::wink, FaceExpression::neutral};
    case FaceExpression::cry:
        return {FaceExpression::sad, FaceExpression::neutral};
    case FaceExpression::surprised:
        return {FaceExpression::happy, FaceExpression::neutral};
    case FaceExpression::happy:
    case FaceExpression::angry:
    case FaceExpression::wink:
    case FaceExpression::sad:
    case FaceExpression::thinking:
        return {FaceExpression::neutral};
    }
    return {};
}

} // namespace

CharacterArt &CharacterArt::shared() {
    // Built on the first call, so the folders, including the one from the environment, are fixed
    // from then on.
    static CharacterArt instance(defaultFolders());
    return instance;
}

QStringList CharacterArt::defaultFolders() {
    QStringList folders = {AppPaths::resourceDir() + QStringLiteral("/art")};
    const QString project = qEnvironmentVariable("NALIA_PROJECT_DIR");
    if (!project.isEmpty())
        folders.append(QDir(project).filePath(QStringLiteral("Assets")));
    return folders;
}

CharacterArt::CharacterArt(QStringList folders, qsizetype decodedBytes)
    : m_folders(std::move(folders))
    , m_decoded(decodedBytes) {
}

QString CharacterArt::expressionPrefix(const NaliaCharacter &character, FaceExpression expression) {
    if (expression == FaceExpression::neutral)
        return character.artPrefix + QStringLiteral("_close");
    return character.artPrefix + QStringLiteral("_close_") + expression.rawValue();
}

// Only the files that are there: given a missing file, an image reader tries its name with the
// suffix of every format it knows.
QStringList CharacterArt::candidateFiles(const QString &base) const {
    QStringList files;
    // Folders are the outer loop, so a .png in the first folder comes before a .webp in the
    // second.
    for (const QString &folder : m_folders) {
        const QDir dir(folder);
        for (const QString &suffix : {QStringLiteral(".webp"), QStringLiteral(".png")}) {
            const QString path = dir.filePath(base + suffix);
            if (QFileInfo::exists(path))
                files.append(path);
        }
    }
    return files;
}

std::optional<QByteArray> CharacterArt::fileData(const QString &base) {
    for (const QString &path : candidateFiles(base)) {
        // A file that exists but cannot be opened is passed over for the next candidate.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return std::nullopt;
}

QImage CharacterArt::load(const QString &base) {
    // Must come before the lookups: the preloaded frame may be the one asked for, and without this
    // it would be decoded a second time.
    takePreloaded();
    // The returned copy shares the pixels, so it stays valid after the cache evicts its own entry.
    if (const QImage *cached = m_decoded.object(base))
        return *cached;
    if (m_missing.contains(base))
        return {};
    const QImage image = firstDecoded(candidateFiles(base));
    remember(base, image);
    return image;
}

void CharacterArt::preload(const QString &base) {
    // There is one preload slot. While it is taken, further requests are dropped, and a base whose
    // outcome is already known needs no worker.
    if (m_preloaded || m_decoded.contains(base) || m_missing.contains(base))
        return;
    // A QPromise cannot be copied; the shared pointer lets the lambda that holds it be copied.
    auto promise = std::make_shared<QPromise<QImage>>();
    m_preloaded.emplace(base, promise->future());
    // Reported before the worker runs, since QFuture relies on the started state when load() waits
    // for the result.
    promise->start();
    // The file list is built here on the calling thread, so the worker touches none of this
    // object's members.
    QThreadPool::globalInstance()->start([promise, files = candidateFiles(base)] {
        promise->addResult(firstDecoded(files));
        promise->finish();
    });
}

void CharacterArt::takePreloaded() {
    if (!m_preloaded)
        return;
    // Emptying the slot lets the next preload() in; result() then blocks until the worker has
    // finished.
    const auto [base, future] = *std::exchange(m_preloaded, std::nullopt);
    remember(base, future.result());
}

void CharacterArt::remember(const QString &base, const QImage &image) {
    // The cost of an entry is its size in bytes. A 1024 × 1024 frame at 4 bytes a pixel costs
    // 4,194,304, so six of them exactly fill the default 25,165,824. The cache owns the heap copy
    // it is given.
    if (image.isNull())
        m_missing.insert(base);
    // A frame larger than the whole cache is drawn, just not kept.
    else if (image.sizeInBytes() <= m_decoded.maxCost())
        m_decoded.insert(base, new QImage(image), image.sizeInBytes());
}

bool CharacterArt::readable(const QString &base) {
    // A negative answer is remembered as well, which spares repeated disk checks for faces without
    // art.
    if (const auto known = m_readable.constFind(base); known != m_readable.cend())
        return *known;
    const QStringList files = candidateFiles(base);
    const bool answer = std::any_of(files.cbegin(), files.cend(), [](const QString &path) {
        QImageReader reader(path);
        readAsNamed(reader);
        return reader.canRead();
    });
    m_readable.insert(base, answer);
    return answer;
}

// Frame 0 alone decides; missing open-mouth frames do not make a face unavailable.
bool CharacterArt::has(const QString &id, FaceExpression expression) {
    return readable(frameName(expressionPrefix(NaliaCharacter::byID(id), expression), 0));
}

std::optional<QByteArray> CharacterArt::digest(const QString &base) {
    // The stored value is itself optional, so "looked and found no file" differs from "not looked
    // yet" and a missing file is searched for once.
    if (const auto known = m_digests.constFind(base); known != m_digests.cend())
        return *known;
    std::optional<QByteArray> answer;
    // The digest covers the file's bytes, not its pixels, so the same picture encoded differently
    // counts as a different frame.
    if (const std::optional<QByteArray> bytes = fileData(base))
        answer = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256);
    m_digests.insert(base, answer);
    return answer;
}

bool CharacterArt::differsFromClosed(const QString &prefix, int index, const QByteArray &closed) {
    const std::optional<QByteArray> other = digest(frameName(prefix, index));
    // A missing frame has no digest and so counts as not different.
    return other && *other != closed;
}

bool CharacterArt::talks(const QString &id, FaceExpression expression) {
    const QString prefix = expressionPrefix(NaliaCharacter::byID(id), expression);
    // Keyed by prefix rather than id, so unknown ids share the default character's answer.
    if (const auto cached = m_talkCache.constFind(prefix); cached != m_talkCache.cend())
        return *cached;
    const std::optional<QByteArray> closed = digest(frameName(prefix, 0));
    bool answer = false;
    // Stops at the first frame that differs; without a closed frame there is nothing to compare
    // with and the answer stays false.
    for (int index = 1; closed && index <= lastFrame && !answer; ++index)
        answer = differsFromClosed(prefix, index, *closed);
    m_talkCache.insert(prefix, answer);
    return answer;
}

int CharacterArt::effectiveIndex(const QString &id, FaceExpression expression, int index) {
    if (index < 1)
        return index;
    const QString prefix = expressionPrefix(NaliaCharacter::byID(id), expression);
    const std::optional<QByteArray> closed = digest(frameName(prefix, 0));
    // Without a closed frame no copy can be recognised, so the index stands.
    if (!closed || differsFromClosed(prefix, index, *closed))
        return index;
    for (const int other : {2, 3, 1}) {
        if (other != index && differsFromClosed(prefix, other, *closed))
            return other;
    }
    return index;
}

FaceExpression CharacterArt::drawnExpression(const QString &id, FaceExpression expression) {
    // Neutral is returned without a check, so callers must still expect that it has no image.
    if (expression != FaceExpression::neutral && has(id, expression))
        return expression;
    return FaceExpression::neutral;
}

QString CharacterArt::frameBase(const QString &id, FaceExpression expression, int index) {
    // The same choices as in frame() and drawnFrame(), so a name handed to preload() is the one
    // load() will look up.
    const FaceExpression drawn = drawnExpression(id, expression);
    return frameName(expressionPrefix(NaliaCharacter::byID(id), drawn),
                     effectiveIndex(id, drawn, clampFrame(index)));
}

QList<FaceExpression> CharacterArt::available(const QString &id) {
    QList<FaceExpression> expressions = FaceExpression::allCases();
    // Removing in place keeps the case order.
    expressions.removeIf([&](FaceExpression expression) { return !has(id, expression); });
    return expressions;
}

std::optional<ArtFrame> CharacterArt::drawnFrame(const QString &id, FaceExpression drawn,
                                                 int index) {
    const QString prefix = expressionPrefix(NaliaCharacter::byID(id), drawn);
    QImage image = load(frameName(prefix, effectiveIndex(id, drawn, clampFrame(index))));
    // The chosen frame may be missing or broken; the closed mouth of the same face is preferred to
    // another face.
    if (image.isNull())
        image = load(frameName(prefix, 0));
    if (image.isNull())
        return std::nullopt;
    // The identity names the face drawn, not the one asked for, and leaves out the mouth index. A
    // face that falls back to neutral therefore does not start a cross-fade from neutral.
    return ArtFrame{image, id + u'-' + drawn.rawValue()};
}

std::optional<ArtFrame> CharacterArt::frame(const QString &id, FaceExpression expression,
                                            int index) {
    const FaceExpression drawn = drawnExpression(id, expression);
    if (std::optional<ArtFrame> found = drawnFrame(id, drawn, index))
        return found;
    // A closed frame whose header reads but whose body does not decode.
    if (drawn != FaceExpression::neutral)
        return drawnFrame(id, FaceExpression::neutral, index);
    return std::nullopt;
}

QImage CharacterArt::cardPicture(const QString &id, QSizeF tile, double scale) {
    // The same key cardPictureLater() uses for neutral, so either can find what the other made.
    const QString key = cardKey(id, FaceExpression::neutral, tile, scale);
    if (const std::optional<QImage> kept = m_cards->find(key))
        return *kept;
    // On a miss, decoding and scaling happen on the calling thread.
    const std::optional<ArtFrame> art = frame(id, FaceExpression::neutral, 0);
    if (!art)
        return {};
    const QImage small = cardScaled(art->image, tile, scale);
    m_cards->keep(key, small);
    return small;
}

QFuture<QImage> CharacterArt::cardPictureLater(const QString &id, FaceExpression expression,
                                               QSizeF tile, double scale) {
    // The key holds the face asked for, even when neutral art stands in for it.
    const QString key = cardKey(id, expression, tile, scale);
    if (const std::optional<QImage> kept = m_cards->find(key))
        return QtFuture::makeReadyFuture(*kept);
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    // frameBase() reads and fills caches that have no lock, so it runs here, before the task
    // starts. The worker holds its own reference to the shelf and does not use this object.
    QThreadPool::globalInstance()->start([promise, shelf = m_cards, key, tile, scale,
                                          files = candidateFiles(frameBase(id, expression, 0))] {
        const QImage art = firstDecoded(files);
        const QImage small = art.isNull() ? QImage() : cardScaled(art, tile, scale);
        if (!small.isNull())
            shelf->keep(key, small);
        // A null image is reported too, so whoever waits on the future gets a result in either
        // case.
        promise->addResult(small);
        promise->finish();
    });
    return promise->future();
}

std::optional<QImage> CharacterArt::CardShelf::find(const QString &key) {
    // Even a lookup needs the lock, because QCache reorders its entries by recent use. The copy is
    // made before the lock is released, so a later eviction cannot affect it.
    const QMutexLocker locked(&m_lock);
    if (const QImage *kept = m_kept.object(key))
        return *kept;
    return std::nullopt;
}

void CharacterArt::CardShelf::keep(const QString &key, const QImage &card) {
    const QMutexLocker locked(&m_lock);
    // The limit is 4,194,304 bytes: 160 × 160 cards at 4 bytes a pixel cost 102,400 each, so 40
    // fit.
    if (card.sizeInBytes() <= m_kept.maxCost())
        m_kept.insert(key, new QImage(card), card.sizeInBytes());
}

FaceExpression CharacterArt::talkingExpression(const QString &id, FaceExpression expression) {
    if (talks(id, expression))
        return expression;
    // If laugh has no moving mouth but happy does, happy is drawn. Neutral is the last resort
    // whether or not it talks.
    for (const FaceExpression substitute : talkingSubstitutes(expression)) {
        if (talks(id, substitute))
            return substitute;
    }
    return FaceExpression::neutral;
}
