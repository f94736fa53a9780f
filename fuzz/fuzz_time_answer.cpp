// Any bytes as a web-time answer's date header and as the stored time texts the clock code reads
// back: refused or read to a date that can be used.
#include "FuzzSupport.h"
#include "framework/time/DateTime.h"
#include "framework/time/DateTimeUtils.h"
#include "framework/time/TimeFromToGoogle.h"

namespace {
void Use(const std::optional<DateTime>& time) {
    if (!time) return;
    (void)time->Parts();
    (void)TimeFromToGoogle::ToTimeStamp(*time);
    (void)DataTimeUtils::Format(*time);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    Use(ParseHttpDate(text));
    Use(TimeFromToGoogle::FromTimeStamp(text));
    Use(DataTimeUtils::Parse(text));
    const size_t space = text.find(' ');
    if (space != std::string_view::npos) {
        Use(DateTimeUtils::ConvertToFullDateTime(text.substr(0, space), text.substr(space + 1)));
    }
    (void)DateTimeUtils::ConvertTimeDuration(text);
    return 0;
}
