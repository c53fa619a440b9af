#include "ai/CappedText.h"

namespace {

// The UTF-8 length of the character starting at `at`, and how many UTF-16 units it takes. A
// lone surrogate is written as U+FFFD, three bytes.
std::pair<qsizetype, qsizetype> measure(QStringView text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {4, 2};
    if (unit < 0x80)
        return {1, 1};
    return {unit < 0x800 ? 2 : 3, 1};
}

} // namespace

void CappedText::append(QStringView piece) {
    if (m_cut)
        return;
    qsizetype taken = 0;
    while (taken < piece.size()) {
        const auto [bytes, units] = measure(piece, taken);
        if (m_bytes + bytes > m_limit) {
            m_cut = true;
            break;
        }
        m_bytes += bytes;
        taken += units;
    }
    m_text += piece.first(taken);
}
