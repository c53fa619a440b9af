// The parsers of what the user types and what the model answers: reminders, notes, music, app
// and search commands, weather places, wake phrases, and the emotion, face, memory and action
// tags of a reply. Any text, half surrogate pairs included, is read without a fault, and the
// partial text of a streamed reply is the same however the reply arrived.
#include "FuzzCheck.h"
#include "ai/NaliaAIClient.h"
#include "ai/PartialReplyFilter.h"
#include "automation/NaliaTools.h"
#include "characters/CharacterStore.h"
#include "characters/WakeWord.h"
#include "core/NaliaStore.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = FuzzInput::utf16(data, size);

    if (const auto reminder = NaliaTools::parseReminder(text))
        FUZZ_CHECK(std::isfinite(reminder->seconds) && reminder->seconds >= 1);
    NaliaTools::parseNoteCommand(text);
    NaliaTools::parsePlayMusicCommand(text);
    NaliaTools::parseOpenAppCommand(text);
    NaliaTools::parseWebSearchCommand(text);
    NaliaTools::wantsWeather(text);
    NaliaTools::weatherPlace(text);

    // The text before the first line break is a wake phrase to look for in the rest.
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak >= 0) {
        const QString message = text.mid(lineBreak + 1);
        if (const auto found = WakeWord::locate(message, text.left(lineBreak)))
            FUZZ_CHECK(found->position >= 0 && found->position + found->length <= message.size());
    }

    const NaliaAIClient::Reply reply = NaliaAIClient::parseEmotionAndCleanText(text);
    FUZZ_CHECK(!reply.text.contains(u'*'));
    CharacterStore::stripFaceTags(text);
    const NaliaStore::MemoryTags tags = NaliaStore::extractMemoryTags(text);
    FUZZ_CHECK(tags.clean == tags.clean.trimmed());

    // A streamed reply is decoded from UTF-8, so it never holds half a surrogate pair; where the
    // text is such a reply, showing it piece by piece and all at once agree.
    if (QString::fromUtf8(text.toUtf8()) != text)
        return 0;
    PartialReplyFilter filter;
    QString shown;
    for (qsizetype end = 0; end < text.size();) {
        end = qMin(text.size(), end + 1 + text.size() / 8);
        if (end < text.size() && text.at(end).isLowSurrogate())
            ++end;
        shown = filter.shown(text.first(end));
    }
    FUZZ_CHECK(shown == NaliaAIClient::displayablePartial(text));
    return 0;
}
