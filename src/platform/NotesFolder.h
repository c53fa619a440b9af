#pragma once

#include <QByteArray>
#include <QString>

// The desktop's notes application: a folder of Markdown files ("Nalia Notes" in the user's
// documents folder), one file a note, named after its title. Each file holds the title as a
// heading, a blank line, the body and a closing "Captured by Nalia" line.
//
// Nothing of a note becomes a path outside the folder or markup that runs: the file name is
// the title with every character that could leave the folder removed, and a "<" of the text,
// which Markdown viewers would take for the start of raw HTML, is written escaped.
//
// Writing touches no Qt object and may run on any thread.
class NotesFolder {
public:
    struct Outcome {
        bool ok = false;
        QString path;  // the file written
        QString error; // empty unless it failed
    };

    explicit NotesFolder(QString dir = defaultDir());

    static QString defaultDir();

    // Writes a new file; an existing note of the same title is never replaced: the new one
    // gets a number ("Title 2.md").
    Outcome write(const QString &title, const QString &body) const;

    // "Shopping list.md" for "Shopping list"; "Quick Note.md" when nothing usable is left.
    static QString fileNameFor(const QString &title);
    static QByteArray markdown(const QString &title, const QString &body);

    QString dir() const { return m_dir; }

private:
    QString m_dir;
};
