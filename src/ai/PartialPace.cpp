/*
 * Tells whether a growing text is due to be shown again.
 */
#include "ai/PartialPace.h"

bool PartialPace::due(qsizetype size, bool last) {
    if (!last && size > shortReply && size - m_shown < m_shown / 4)
        return false;
    m_shown = size;
    return true;
}
