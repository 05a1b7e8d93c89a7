// Outside bytes through the text decoders, the number parsers, message
// substitution, typed scalars and version labels: nothing may crash or read
// out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/base/vorn_canid.h"
#include "vorn/base/vorn_codepage.h"
#include "vorn/base/vorn_scalarvalue.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_versionlabel.h"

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
    (void)vorn::stringToDouble(text, &ok);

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
