// The cut of a long text to its first characters (the clipboard quoted to the model, task log
// lines): a cut is a start of the text, holds as many user-perceived characters as asked for
// (or all there are), and never splits a surrogate pair.
#include "FuzzCheck.h"
#include "core/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte is how many characters to keep.
    const int wanted = data[0];
    const QString text = FuzzInput::utf16(data + 1, size - 1);

    const QString cut = TextRules::leadingCharacters(text, wanted);
    FUZZ_CHECK(text.startsWith(cut));
    if (cut.size() < text.size())
        FUZZ_CHECK(!(text.at(cut.size()).isLowSurrogate() && cut.back().isHighSurrogate()));
    const qsizetype all = TextRules::characterCount(text);
    FUZZ_CHECK(TextRules::leadingCharacters(text, int(all)) == text);

    // Clipboard text comes decoded from UTF-8, so it never holds half a surrogate pair; the
    // graphemes of text that does are not counted alike in a start of it and in the whole.
    if (QString::fromUtf8(text.toUtf8()) == text)
        FUZZ_CHECK(TextRules::characterCount(cut) == qMin<qsizetype>(wanted, all));
    return 0;
}
