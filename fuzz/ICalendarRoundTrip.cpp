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
    again->stamp = item->stamp.isValid() ? again->stamp : item->stamp; // stamped when written
    FUZZ_CHECK(again == item);
    return 0;
}
