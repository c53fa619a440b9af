#pragma once

#include <QtGlobal>

// Which growths of a streamed reply are shown. Every growth of a short reply is; past that, one
// that has added a quarter to what was last shown, and the last one. Showing a text costs its
// length (filtering, layout, the bubble), so a long reply streamed in many small events costs a
// few times its length in all rather than its length for every event.
class PartialPace {
public:
    static constexpr qsizetype shortReply = 4096;

    // Whether the text, now `size` characters long, is shown; `last` when no more will come.
    bool due(qsizetype size, bool last);

private:
    qsizetype m_shown = 0;
};
