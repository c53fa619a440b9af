// The action tags of a model's reply: whatever the reply, the actions taken from it are few,
// distinct, named in lower case and trimmed, and the text left to show is trimmed and no
// longer than the reply; a reply without a bracket is only trimmed.
#include "FuzzCheck.h"
#include "automation/NaliaTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString reply = FuzzInput::utf16(data, size);
    const NaliaTools::ActionTags tags = NaliaTools::takeActionTags(reply);

    FUZZ_CHECK(tags.actions.size() <= NaliaTools::maxActionsPerReply);
    for (qsizetype i = 0; i < tags.actions.size(); ++i) {
        const QStringList &parts = tags.actions.at(i);
        FUZZ_CHECK(!parts.isEmpty() && parts.front() == parts.front().toLower());
        for (const QString &part : parts)
            FUZZ_CHECK(part == part.trimmed());
        FUZZ_CHECK(tags.actions.indexOf(parts) == i);
    }
    FUZZ_CHECK(tags.cleaned == tags.cleaned.trimmed() && tags.cleaned.size() <= reply.size());
    if (!reply.contains(u'['))
        FUZZ_CHECK(tags.actions.isEmpty() && tags.cleaned == reply.trimmed());
    return 0;
}
