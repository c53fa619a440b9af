#pragma once

#include "CharacterStyle.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

// Writes every generated asset into a data folder: portraits, legacy stage frames and app icons
// under art/, interface sounds under sounds/. The work is split into independent jobs that run
// on all cores; the output depends on nothing but this program, so every run writes the same
// bytes.
class ArtGenerator {
public:
    static constexpr int kPortraitSize = 1024;
    static constexpr int kIconSize = 1024;

    explicit ArtGenerator(const QString &shareDir);

    // Runs every job; returns one message per file that could not be written.
    QStringList run() const;

    static QByteArray encodePng(const QImage &image);

private:
    QString portraitSet(const CharacterStyle &style, Expression expression) const;
    QString wideFrames() const;
    QString icon(const QString &file, const QColor &tint) const;
    QString sound(const QString &name) const;
    QString write(const QString &path, const QByteArray &bytes) const;

    QString m_artDir;
    QString m_soundDir;
};
