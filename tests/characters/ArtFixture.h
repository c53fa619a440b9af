#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

// Two art folders in a temporary directory, standing for the program's art and a project's
// Assets, filled with tiny single-colour images so tests can tell frames apart by colour.
class ArtFixture {
public:
    ArtFixture();

    QString bundleDir() const { return m_root.filePath(QStringLiteral("art")); }
    QString projectDir() const { return m_root.filePath(QStringLiteral("project/Assets")); }

    // Writes `base`.png (or another format by extension) in `folder` in one colour.
    static void paint(const QString &folder, const QString &file, const QColor &colour);
    // A byte-for-byte copy of one file under another name.
    static void copy(const QString &folder, const QString &from, const QString &to);

    // Frames 0-3 of one expression prefix, each in its own colour, in the bundle folder.
    void paintFrames(const QString &prefix, const QList<int> &frames) const;

    // The colour frame `index` of a prefix gets from paintFrames.
    static QColor frameColour(int index);

private:
    QTemporaryDir m_root;
};
