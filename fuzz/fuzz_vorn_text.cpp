// Outside bytes through the text decoders, the number parsers, message
// substitution, typed scalars and version labels: nothing may crash or read
// out of bounds, and the number parsers read what the classic stream reads.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ios>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "vorn/base/vorn_canid.h"
#include "vorn/base/vorn_codepage.h"
#include "vorn/base/vorn_scalarvalue.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_versionlabel.h"

namespace {

template <class T>
std::pair<T, bool> classicStreamReading(const vorn::String& text, std::ios_base::fmtflags base) {
    std::istringstream in(vorn::toAnsi(text));
    in.imbue(std::locale::classic());
    in.setf(base, std::ios_base::basefield);
    T value{};
    in >> value;
    return {value, !in.fail()};
}

// The fast paths of the number readers give what the classic stream reads.
void expectClassicStreamReading(const vorn::String& text) {
    if (text.isEmpty()) {
        return;
    }
    const std::pair<std::ios_base::fmtflags, int> bases[] = {
        {std::ios_base::dec, 10}, {std::ios_base::hex, 16}, {std::ios_base::oct, 8}};
    for (const auto& [flags, radix] : bases) {
        bool ok = false;
        const std::int64_t value = vorn::stringToInt64(text, &ok, radix);
        if (std::pair(value, ok) != classicStreamReading<std::int64_t>(text, flags)) {
            __builtin_trap();
        }
    }
    bool ok = false;
    const double value = vorn::stringToDouble(text, &ok);
    const auto [expected, expectedOk] = classicStreamReading<double>(text, std::ios_base::dec);
    if (ok != expectedOk || (ok && std::memcmp(&value, &expected, sizeof value) != 0)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int codePage : {vorn::CodePageAnsi, vorn::CodePage437, vorn::CodePageLatin1, vorn::CodePageUtf8}) {
        const std::u16string wide = vorn::multiByteToWide(codePage, bytes);
        (void)vorn::wideToMultiByte(codePage, wide);
    }
    const vorn::String text = vorn::String::decode(bytes.data(), bytes.size(), vorn::CodePageUtf16LE);
    (void)vorn::toUtf8(text);

    bool ok = false;
    for (int base : {-1, 2, 8, 10, 16}) {
        (void)vorn::stringToInt32(text, &ok, base);
        (void)vorn::stringToUInt64(text, &ok, base);
    }
    (void)vorn::stringToBool(text, &ok);
    (void)vorn::stringToFloat(text, &ok);
    expectClassicStreamReading(text);

    const vorn::ScalarValue scalar = vorn::ScalarValue::fromText(text);
    for (int base : {2, 10, 16}) {
        (void)scalar.toString(base);
    }
    (void)scalar.toText();
    (void)vorn::ScalarValue::fraction(scalar, vorn::ScalarValue(), scalar);

    vorn::String message = text;
    (void)message.arg("a").arg(1).arg(2.5).toString();

    vorn::NarrowStringView view(bytes.data(), bytes.data() + bytes.size());
    std::uint32_t id = 0;
    (void)vorn::canIdFromText(view, id);

    // A label read from a file name keeps the name only when it is valid,
    // and the firmware order stays irreflexive.
    const vorn::VersionLabel label{std::string(bytes)};
    if ((label.isValid() && label.text() != bytes) || vorn::newerFirmwareFirst(label, label)) {
        __builtin_trap();
    }
    return 0;
}
