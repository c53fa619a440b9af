// What the listening modes read in a transcript: whether it holds a wake phrase, the command
// that follows one, and filler. The command is always the end of the transcript, and it is
// shorter than the transcript only where a wake phrase was heard.
#include "FuzzCheck.h"
#include "voice/UtteranceText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString transcript = FuzzInput::utf16(data, size);
    const QString command = UtteranceText::commandFrom(transcript);
    FUZZ_CHECK(transcript.endsWith(command));
    FUZZ_CHECK(command == transcript || UtteranceText::hasWakePhrase(transcript));
    UtteranceText::isFiller(transcript.trimmed());
    return 0;
}
