// Outside bytes through the date-text readers: nothing may crash, whatever
// the length, and a text read as a date is a real date.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "vorn/base/vorn_datetime.h"
#include "vorn/base/vorn_string.h"

namespace {

void readEveryForm(const vorn::String& text) {
    using vorn::DateTime;
    for (DateTime (*read)(const vorn::String&, bool*) :
         {&DateTime::parseDayMonthYear, &DateTime::parseMonthDayYear, &DateTime::parseDelimited}) {
        bool ok = false;
        const DateTime value = read(text, &ok);
        if (ok ? value.format("yyyy").isEmpty() : !value.isEmpty()) {
            __builtin_trap();
        }
    }
    try {
        (void)DateTime::parseDelimited(text);
    } catch (const std::exception&) {
        // Without ok the date-time library's errors reach the caller.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readEveryForm(vorn::String::fromUtf8(bytes));
    readEveryForm(vorn::String::fromAnsi(bytes.data(), static_cast<int>(bytes.size())));
    return 0;
}
