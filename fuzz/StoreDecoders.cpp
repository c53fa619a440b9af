// The decoders of the stored files: chats, remembered facts, notes, the AI configuration and
// the settings record. Whatever one accepts, writing it back gives a file that it accepts
// again, and a second rewrite changes nothing more.
#include "FuzzCheck.h"
#include "automation/NaliaNote.h"
#include "core/JsonCoding.h"
#include "core/NaliaConfig.h"
#include "core/NaliaSettingsData.h"
#include "core/NaliaStore.h"

#include <functional>

namespace {

// Hides the record type behind a bytes-to-bytes function, so that codecs for unrelated types fit
// in one array. An empty result means the bytes were refused or could not be encoded.
struct Codec {
    std::function<std::optional<QByteArray>(const QByteArray &)> rewrite; // decode, then encode
};

// Decoded has to be named at each call, because a lambda or function pointer does not let the
// compiler deduce it through std::function. Both functions are copied into the closure, so the
// codec outlives the arguments.
template <typename Decoded>
Codec codec(std::function<std::optional<Decoded>(const QByteArray &)> decode,
            std::function<std::optional<QByteArray>(const Decoded &)> encode) {
    return {[decode, encode](const QByteArray &bytes) -> std::optional<QByteArray> {
        const std::optional<Decoded> decoded = decode(bytes);
        return decoded ? encode(*decoded) : std::nullopt;
    }};
}

std::optional<QList<NaliaNote>> decodeNotes(const QByteArray &bytes) {
    const std::optional<QJsonValue> value = JsonCoding::parse(bytes);
    // Valid JSON whose top level is not an array is refused here, before any note is decoded.
    if (!value || !value->isArray())
        return std::nullopt;
    return JsonCoding::decodeList<NaliaNote>(value->toArray(), &NaliaNote::fromJson);
}

const Codec &codecFor(uint8_t selector) {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // from input to input.
    static const Codec codecs[] = {
        codec<QList<Conversation>>(&NaliaStore::decodeConversations,
                                   [](const QList<Conversation> &list) {
                                       return std::optional(NaliaStore::encodeConversations(list));
                                   }),
        codec<QList<MemoryFact>>(&NaliaStore::decodeMemory,
                                 [](const QList<MemoryFact> &list) {
                                     return std::optional(NaliaStore::encodeMemory(list));
                                 }),
        codec<QList<NaliaNote>>(
            &decodeNotes,
            [](const QList<NaliaNote> &notes) {
                return std::optional(
                    QJsonDocument(JsonCoding::encodeList(notes)).toJson(QJsonDocument::Compact));
            }),
        codec<NaliaConfig>(
            &NaliaConfig::fromFileBytes,
            [](const NaliaConfig &config) { return std::optional(config.toFileBytes()); }),
        codec<NaliaSettingsData>(
            &NaliaSettingsData::fromStoredBytes,
            [](const NaliaSettingsData &data) { return data.toStoredBytes(); }),
    };
    // The remainder maps every byte to a codec: with five entries, 7 picks index 2, the notes.
    // Adding or reordering entries changes which decoder an existing seed reaches.
    return codecs[selector % std::size(codecs)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const Codec &store = codecFor(data[0]);
    const std::optional<QByteArray> written = store.rewrite(FuzzInput::bytes(data + 1, size - 1));
    // Refusing the raw input is a fair outcome; only bytes the codec wrote itself must be
    // accepted.
    if (!written)
        return 0;
    const std::optional<QByteArray> rewritten = store.rewrite(*written);
    FUZZ_CHECK(rewritten.has_value());
    // The third output is compared with the second, not with the input, so the first rewrite may
    // normalise what it read. A refusal at this point fails the check too.
    FUZZ_CHECK(store.rewrite(*rewritten) == rewritten);
    return 0;
}
