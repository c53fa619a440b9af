/*
 * Turns every asset into an independent job that returns an empty string on success or an error
 * message. run() creates both folders, queues the jobs, blocks until the thread pool has finished
 * them, then keeps the messages that are not empty. Each job renders its data in memory and hands
 * the bytes to write(), the one place that creates files. The jobs share nothing but the two
 * folder paths, which stay fixed after construction, so they need no locking.
 */
#include "ArtGenerator.h"

#include "CharacterPainter.h"
#include "IconPainter.h"
#include "SoundSynth.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>

namespace {

// Moderate compression: most of the size win of the highest level at a fraction of its time.
constexpr int kPngQuality = 50;
// Compared with artPrefix, not with the display name: the style that carries this prefix is named
// Bella, while the one named Nalia uses "c1".
const QString kLegacyPrefix = QStringLiteral("nalia");

// For "c2" and frame 1 this gives "c2_close_happy_1.png" for Happy and "c2_close_1.png" for
// Neutral.
QString frameName(const QString &artPrefix, Expression expression, int frame) {
    return Expressions::framePrefix(artPrefix, expression) + "_" + QString::number(frame) + ".png";
}

} // namespace

ArtGenerator::ArtGenerator(const QString &shareDir)
    : m_artDir(QDir(shareDir).filePath("art"))
    , m_soundDir(QDir(shareDir).filePath("sounds")) {
}

QByteArray ArtGenerator::encodePng(const QImage &picture) {
    // A fixed resolution of 96 dpi, so that the bytes do not depend on the screen.
    constexpr int kDotsPerMeter = 3780;
    // QImage shares its pixels until it is changed, so setting the resolution on this copy leaves
    // the caller's picture alone.
    QImage image = picture;
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture leaves the array empty, and write() reports that as an error.
    image.save(&buffer, "PNG", kPngQuality);
    return bytes;
}

QStringList ArtGenerator::run() const {
    // QSaveFile does not create folders, so both must exist before the first job starts. If one
    // cannot be made, the failure surfaces as messages from write().
    QDir().mkpath(m_artDir);
    QDir().mkpath(m_soundDir);

    using Job = std::function<QString()>;
    QList<Job> jobs;
    // The jobs run after this loop has ended and its temporary list is gone, so each lambda
    // captures its style by value. Five styles with eleven expressions give 55 jobs.
    for (const CharacterStyle &style : CharacterStyle::all()) {
        for (Expression expression : Expressions::all())
            jobs.append([this, style, expression] { return portraitSet(style, expression); });
    }
    jobs.append([this] { return wideFrames(); });
    for (const IconPainter::Theme &theme : IconPainter::themes())
        jobs.append([this, theme] { return icon(theme.file, theme.tint); });
    for (const QString &name : SoundSynth::names())
        jobs.append([this, name] { return sound(name); });

    // Results come back in job order, whichever thread finishes first, so the error list has a
    // stable order. Blocking here also keeps the captured this valid while jobs run.
    const QStringList results =
        QtConcurrent::blockingMapped<QStringList>(jobs, [](const Job &job) { return job(); });
    QStringList errors;
    for (const QString &result : results) {
        if (!result.isEmpty())
            errors.append(result);
    }
    return errors;
}

QString ArtGenerator::portraitSet(const CharacterStyle &style, Expression expression) const {
    const CharacterPainter painter(style);
    const QDir dir(m_artDir);
    // Encoded once and kept, because a CopiesOfClosed set writes these same bytes again for frames
    // 1 to 3.
    const QByteArray closed = encodePng(painter.portrait(expression, 0, kPortraitSize));
    QString error = write(dir.filePath(frameName(style.artPrefix, expression, 0)), closed);
    // The lookup has three outcomes: no entry means that the mouth moves, and the two enum values
    // pick how a still one is stored. The loop below stops at the first error, so a set yields at
    // most one message.
    const auto still = style.stillMouths.constFind(expression);
    for (int frame = 1; frame < Expressions::kMouthFrames && error.isEmpty(); ++frame) {
        const QString path = dir.filePath(frameName(style.artPrefix, expression, frame));
        if (still == style.stillMouths.constEnd())
            error = write(path, encodePng(painter.portrait(expression, frame, kPortraitSize)));
        else if (*still == StillMouth::CopiesOfClosed)
            error = write(path, closed);
        else
            QFile::remove(path); // left over from an earlier set that had this frame
    }
    return error;
}

QString ArtGenerator::wideFrames() const {
    // The legacy wide stage belongs to the art set "nalia".
    for (const CharacterStyle &style : CharacterStyle::all()) {
        if (style.artPrefix != kLegacyPrefix)
            continue;
        const CharacterPainter painter(style);
        for (int frame = 0; frame < Expressions::kMouthFrames; ++frame) {
            const QString path =
                QDir(m_artDir).filePath(kLegacyPrefix + "_wide_" + QString::number(frame) + ".png");
            // At height 1024 each picture is 1475 pixels wide (1024 × 1.44, rounded).
            const QString error = write(
                path, encodePng(painter.widePortrait(Expression::Neutral, frame, kPortraitSize)));
            if (!error.isEmpty())
                return error;
        }
    }
    return {};
}

QString ArtGenerator::icon(const QString &file, const QColor &tint) const {
    return write(QDir(m_artDir).filePath(file + ".png"),
                 encodePng(IconPainter::paint(tint, kIconSize)));
}

QString ArtGenerator::sound(const QString &name) const {
    return write(QDir(m_soundDir).filePath(name + ".wav"), SoundSynth::wav(name));
}

QString ArtGenerator::write(const QString &path, const QByteArray &bytes) const {
    if (bytes.isEmpty())
        return QStringLiteral("nothing to write for %1").arg(path);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}
