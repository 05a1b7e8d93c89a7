#include "vorn/base/vorn_jsontext.h"

namespace vorn {

String escapeJsonString(const String& text) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        switch (unit) {
            case u'"':
                out += u"\\\"";
                break;
            case u'\\':
                out += u"\\\\";
                break;
            case u'\t':
                out += u"\\t";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            default:
                if (unit >= 0x20 && unit <= 0x7F) {
                    out += unit;
                } else {
                    const char16_t escape[] = {u'\\',
                                               u'u',
                                               digits[unit >> 12],
                                               digits[(unit >> 8) & 15],
                                               digits[(unit >> 4) & 15],
                                               digits[unit & 15]};
                    out.append(escape, 6);
                }
        }
    }
    return String(std::move(out));
}

}  // namespace vorn
