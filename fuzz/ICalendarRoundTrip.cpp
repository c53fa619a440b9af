// iCalendar files as other tools may leave them: what is read is written back so that it reads
// the same, and folding a line always ends and never changes its octets.
#include "FuzzCheck.h"
#include "platform/ICalendarFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray text = FuzzInput::bytes(data, size);
    FUZZ_CHECK(QByteArray(ICalendarFormat::foldLine(text)).replace("\r\n ", "") == text ||
               text.contains("\r\n "));

    const std::optional<CalendarItem> item = ICalendarFormat::read(text);
    if (!item)
        return 0;
    std::optional<CalendarItem> again = ICalendarFormat::read(ICalendarFormat::write(*item));
    FUZZ_CHECK(again.has_value());
    // A CR and an LF in a value are one line break, written as "\n"; all else comes back as it
    // was, a lone CR too. An item read without a stamp is stamped when written.
    CalendarItem expected = *item;
    expected.uid.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!expected.stamp.isValid())
        expected.stamp = again->stamp;
    // Being done is a to-do's; an event is only ever called off.
    if (expected.kind == CalendarItem::Kind::Event)
        expected.done = expected.cancelled;
    FUZZ_CHECK(again == expected);
    return 0;
}
