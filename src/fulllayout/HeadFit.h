#pragma once

#include <QFont>
#include <QString>

// Text cut at its beginning so that its newest words stay visible: the words wrapped at
// `width` in `font`, at most `maxLines` lines, an ellipsis in front of what was cut. Cuts fall
// between user-perceived characters, never inside one (an emoji, a letter with its accents).
namespace HeadFit {

// How many lines `text` takes, wrapped at `width` (at word boundaries, or anywhere for a word
// longer than a line); line breaks in the text count.
int lineCount(const QString &text, const QFont &font, double width);

// `text` itself when it fits (or nothing is to be fitted: a width or line limit below 1).
QString fit(const QString &text, const QFont &font, double width, int maxLines);

} // namespace HeadFit
