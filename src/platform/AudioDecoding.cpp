/*
 * Decodes a sound file held in memory by giving libsndfile callbacks in place of a file on disk.
 * The callbacks share one MemoryFile, whose offset is the read position. decode() opens the
 * handle, reads the whole clip in one call and closes the handle before the MemoryFile goes out of
 * scope.
 */
#include "platform/AudioDecoding.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace AudioDecoding {

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    // A reference, not a copy: the encoded bytes must outlive the handle reading them.
    const QByteArray &bytes;
    sf_count_t offset = 0;
};

sf_count_t memoryLength(void *user) {
    return static_cast<MemoryFile *>(user)->bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void *user) {
    auto *file = static_cast<MemoryFile *>(user);
    const sf_count_t base = whence == SEEK_CUR   ? file->offset
                            : whence == SEEK_END ? file->bytes.size()
                                                 : 0;
    // Keeping the offset within the data means memoryRead() never gets a negative remainder: in
    // 100 bytes, seeking 20 past the end lands on 100.
    file->offset = std::clamp<sf_count_t>(base + offset, 0, file->bytes.size());
    return file->offset;
}

sf_count_t memoryRead(void *destination, sf_count_t count, void *user) {
    auto *file = static_cast<MemoryFile *>(user);
    const sf_count_t available = std::min<sf_count_t>(count, file->bytes.size() - file->offset);
    memcpy(destination, file->bytes.constData() + file->offset, size_t(available));
    file->offset += available;
    return available;
}

sf_count_t memoryWrite(const void *, sf_count_t, void *) {
    return 0;
}

sf_count_t memoryTell(void *user) {
    return static_cast<MemoryFile *>(user)->offset;
}

} // namespace

std::optional<DecodedClip> decode(const QByteArray &encoded) {
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file{encoded};
    // Zeroed because libsndfile wants the format field to be 0 when opening for reading.
    SF_INFO info{};
    SNDFILE *sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound)
        return std::nullopt;
    DecodedClip clip{{}, info.samplerate, info.channels};
    if (info.frames > 0 && info.channels > 0) {
        // Two bytes per sample: 1000 stereo frames take 4000 bytes.
        clip.pcm.resize(qsizetype(info.frames) * info.channels * 2);
        const sf_count_t frames =
            sf_readf_short(sound, reinterpret_cast<short *>(clip.pcm.data()), info.frames);
        // Fewer frames may decode than the file announced; the unfilled tail is cut off.
        clip.pcm.truncate(qsizetype(frames) * info.channels * 2);
    }
    sf_close(sound);
    // A clip with a valid format but no frames still passes, with empty pcm.
    if (clip.sampleRate <= 0 || clip.channels <= 0)
        return std::nullopt;
    return clip;
}

} // namespace AudioDecoding
