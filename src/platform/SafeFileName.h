#pragma once

#include <QString>
#include <optional>

// File and folder names made from outside text (titles, list names, character names) and the
// paths they give. Every such name goes through here, so that no text, however it is spelt,
// names a place outside the folder meant for it.
namespace SafeFileName {

// How one kind of name is made.
struct Style {
    // What stands in for each character a name must not hold.
    QChar replacement;
    // In characters as the user sees them; a name is never cut inside one.
    qsizetype maxLength = 0;
    // The name when nothing usable is left of the text.
    QString fallback;
};

// The text as one name: path separators, characters other systems reserve, control and
// direction-changing characters, and halves of broken UTF-16 pairs each become the style's
// replacement; runs of white space become one blank; dots and blanks go from both ends (no
// hidden files, no "." or ".."). The name is cut to the style's length and to a number of bytes
// that leaves room for a suffix within the 255 bytes a file name may have.
QString from(const QString &text, const Style &style);

// The path of `name` directly inside `folder`, or nothing when the name would lead anywhere else
// (it holds a separator, it is empty, "." or "..").
std::optional<QString> inside(const QString &folder, const QString &name);

} // namespace SafeFileName
