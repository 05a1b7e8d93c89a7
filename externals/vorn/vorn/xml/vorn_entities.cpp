#include "vorn/xml/vorn_entities.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "vorn/base/vorn_stringconv.h"

namespace vorn {

namespace {

struct Entity {
    const char* name;
    char16_t code;
};

// HTML 4.01's named references, with nbsp mapped to a plain space, and
// dollar and apos.
constexpr Entity entities[] = {
    {"quot", 34},     {"dollar", 36},    {"amp", 38},      {"apos", 39},      {"lt", 60},       {"gt", 62},
    {"nbsp", 32},     {"iexcl", 161},    {"cent", 162},    {"pound", 163},    {"curren", 164},  {"yen", 165},
    {"brvbar", 166},  {"sect", 167},     {"uml", 168},     {"copy", 169},     {"ordf", 170},    {"laquo", 171},
    {"not", 172},     {"shy", 173},      {"reg", 174},     {"macr", 175},     {"deg", 176},     {"plusmn", 177},
    {"sup2", 178},    {"sup3", 179},     {"acute", 180},   {"micro", 181},    {"para", 182},    {"middot", 183},
    {"cedil", 184},   {"sup1", 185},     {"ordm", 186},    {"raquo", 187},    {"frac14", 188},  {"frac12", 189},
    {"frac34", 190},  {"iquest", 191},   {"Agrave", 192},  {"Aacute", 193},   {"Acirc", 194},   {"Atilde", 195},
    {"Auml", 196},    {"Aring", 197},    {"AElig", 198},   {"Ccedil", 199},   {"Egrave", 200},  {"Eacute", 201},
    {"Ecirc", 202},   {"Euml", 203},     {"Igrave", 204},  {"Iacute", 205},   {"Icirc", 206},   {"Iuml", 207},
    {"ETH", 208},     {"Ntilde", 209},   {"Ograve", 210},  {"Oacute", 211},   {"Ocirc", 212},   {"Otilde", 213},
    {"Ouml", 214},    {"times", 215},    {"Oslash", 216},  {"Ugrave", 217},   {"Uacute", 218},  {"Ucirc", 219},
    {"Uuml", 220},    {"Yacute", 221},   {"THORN", 222},   {"szlig", 223},    {"agrave", 224},  {"aacute", 225},
    {"acirc", 226},   {"atilde", 227},   {"auml", 228},    {"aring", 229},    {"aelig", 230},   {"ccedil", 231},
    {"egrave", 232},  {"eacute", 233},   {"ecirc", 234},   {"euml", 235},     {"igrave", 236},  {"iacute", 237},
    {"icirc", 238},   {"iuml", 239},     {"eth", 240},     {"ntilde", 241},   {"ograve", 242},  {"oacute", 243},
    {"ocirc", 244},   {"otilde", 245},   {"ouml", 246},    {"divide", 247},   {"oslash", 248},  {"ugrave", 249},
    {"uacute", 250},  {"ucirc", 251},    {"uuml", 252},    {"yacute", 253},   {"thorn", 254},   {"yuml", 255},
    {"OElig", 338},   {"oelig", 339},    {"Scaron", 352},  {"scaron", 353},   {"Yuml", 376},    {"fnof", 402},
    {"circ", 710},    {"tilde", 732},    {"Alpha", 913},   {"Beta", 914},     {"Gamma", 915},   {"Delta", 916},
    {"Epsilon", 917}, {"Zeta", 918},     {"Eta", 919},     {"Theta", 920},    {"Iota", 921},    {"Kappa", 922},
    {"Lambda", 923},  {"Mu", 924},       {"Nu", 925},      {"Xi", 926},       {"Omicron", 927}, {"Pi", 928},
    {"Rho", 929},     {"Sigma", 931},    {"Tau", 932},     {"Upsilon", 933},  {"Phi", 934},     {"Chi", 935},
    {"Psi", 936},     {"Omega", 937},    {"alpha", 945},   {"beta", 946},     {"gamma", 947},   {"delta", 948},
    {"epsilon", 949}, {"zeta", 950},     {"eta", 951},     {"theta", 952},    {"iota", 953},    {"kappa", 954},
    {"lambda", 955},  {"mu", 956},       {"nu", 957},      {"xi", 958},       {"omicron", 959}, {"pi", 960},
    {"rho", 961},     {"sigmaf", 962},   {"sigma", 963},   {"tau", 964},      {"upsilon", 965}, {"phi", 966},
    {"chi", 967},     {"psi", 968},      {"omega", 969},   {"thetasym", 977}, {"upsih", 978},   {"piv", 982},
    {"ensp", 8194},   {"emsp", 8195},    {"thinsp", 8201}, {"zwnj", 8204},    {"zwj", 8205},    {"lrm", 8206},
    {"rlm", 8207},    {"ndash", 8211},   {"mdash", 8212},  {"lsquo", 8216},   {"rsquo", 8217},  {"sbquo", 8218},
    {"ldquo", 8220},  {"rdquo", 8221},   {"bdquo", 8222},  {"dagger", 8224},  {"Dagger", 8225}, {"bull", 8226},
    {"hellip", 8230}, {"permil", 8240},  {"prime", 8242},  {"Prime", 8243},   {"lsaquo", 8249}, {"rsaquo", 8250},
    {"oline", 8254},  {"frasl", 8260},   {"euro", 8364},   {"image", 8465},   {"weierp", 8472}, {"real", 8476},
    {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},   {"uarr", 8593},    {"rarr", 8594},   {"darr", 8595},
    {"harr", 8596},   {"crarr", 8629},   {"lArr", 8656},   {"uArr", 8657},    {"rArr", 8658},   {"dArr", 8659},
    {"hArr", 8660},   {"forall", 8704},  {"part", 8706},   {"exist", 8707},   {"empty", 8709},  {"nabla", 8711},
    {"isin", 8712},   {"notin", 8713},   {"ni", 8715},     {"prod", 8719},    {"sum", 8721},    {"minus", 8722},
    {"lowast", 8727}, {"radic", 8730},   {"prop", 8733},   {"infin", 8734},   {"ang", 8736},    {"and", 8743},
    {"or", 8744},     {"cap", 8745},     {"cup", 8746},    {"int", 8747},     {"there4", 8756}, {"sim", 8764},
    {"cong", 8773},   {"asymp", 8776},   {"ne", 8800},     {"equiv", 8801},   {"le", 8804},     {"ge", 8805},
    {"sub", 8834},    {"sup", 8835},     {"nsub", 8836},   {"sube", 8838},    {"supe", 8839},   {"oplus", 8853},
    {"otimes", 8855}, {"perp", 8869},    {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},  {"lfloor", 8970},
    {"rfloor", 8971}, {"lang", 9001},    {"rang", 9002},   {"loz", 9674},     {"spades", 9824}, {"clubs", 9827},
    {"hearts", 9829}, {"diams", 9830},
};

struct EntityMaps {
    std::unordered_map<char16_t, String> referenceOf;
    std::map<std::u16string, char16_t, std::less<>> codeOf;

    EntityMaps() {
        for (const Entity& entity : entities) {
            const String name(entity.name);
            referenceOf.emplace(entity.code, "&" + name + ";");
            codeOf.emplace(name.str(), entity.code);
        }
    }
};

const EntityMaps& entityMaps() {
    static const EntityMaps maps;
    return maps;
}

void appendUpperHex(char16_t c, String& out) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    int shift = 12;
    while (shift > 0 && ((c >> shift) & 0xF) == 0) {
        shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
        out += digits[(c >> shift) & 0xF];
    }
}

bool isKept(char16_t c, const char16_t* keep) {
    for (const char16_t* k = keep; k && *k; ++k) {
        if (*k == c) {
            return true;
        }
    }
    return false;
}

using ShortEntity = std::pair<std::u16string_view, char16_t>;
constexpr ShortEntity markupEntities[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
constexpr ShortEntity layoutEntityList[] = {{u"cr", u'\r'}, {u"lf", u'\n'}, {u"tab", u'\t'}};

template <std::size_t N>
bool appendListed(std::u16string_view body, const ShortEntity (&list)[N], String& out) {
    for (const auto& [name, c] : list) {
        if (body == name) {
            out += c;
            return true;
        }
    }
    return false;
}

// The characters of a reference body (between "&" and ";"), or false.
bool decodeReference(std::u16string_view body, bool layoutEntities, String& out) {
    if (!body.empty() && body[0] == u'#') {
        const bool hex = body.size() > 1 && body[1] == u'x';
        const std::u16string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) {
            return false;
        }
        bool ok = false;
        const std::uint64_t value = stringToUInt64(String(digits), &ok, hex ? 16 : 10);
        // Characters beyond the 16-bit plane come back as their surrogate pair.
        if (!ok || value > 0x10FFFF) {
            return false;
        }
        out.appendCodePoint(static_cast<char32_t>(value));
        return true;
    }
    // XML's own five first: they are most of what documents hold.
    if (appendListed(body, markupEntities, out) || (layoutEntities && appendListed(body, layoutEntityList, out))) {
        return true;
    }
    const auto& codeOf = entityMaps().codeOf;
    const auto found = codeOf.find(body);
    if (found == codeOf.end()) {
        return false;
    }
    out += found->second;
    return true;
}

}  // namespace

bool needsEntity(char16_t c) {
    switch (c) {
        case u'"':
        case u'&':
        case u'\'':
        case u'<':
        case u'>':
            return true;
        case u'\t':
        case u'\n':
        case u'\r':
            return false;
        default:
            return c < 32 || c > 127;
    }
}

String escapeEntities(const String& text, const char16_t* keep) {
    const auto& referenceOf = entityMaps().referenceOf;
    String result;
    result.reserve(text.length());
    const std::u16string_view view = text.view();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        if (!needsEntity(c) || isKept(c, keep)) {
            continue;
        }
        result.append(view.data() + runStart, i - runStart);
        const auto found = referenceOf.find(c);
        if (found != referenceOf.end()) {
            result += found->second;
        } else {
            result += u"&#x";
            appendUpperHex(c, result);
            result += u';';
        }
        runStart = i + 1;
    }
    result.append(view.data() + runStart, view.size() - runStart);
    return result;
}

void appendUnescaped(std::u16string_view view, bool layoutEntities, String& result) {
    std::size_t i = 0;
    while (i < view.size()) {
        const std::size_t amp = view.find(u'&', i);
        if (amp == std::u16string_view::npos) {
            break;
        }
        result.append(view.data() + i, amp - i);
        const std::size_t semicolon = view.find(u';', amp + 1);
        if (semicolon == std::u16string_view::npos) {
            i = amp;
            break;
        }
        // A stray "&" before the reference's ";" stays; decoding restarts at
        // the next "&" so that the reference after it is not swallowed.
        const std::size_t nextAmp = view.find(u'&', amp + 1);
        if (nextAmp < semicolon) {
            result.append(view.data() + amp, nextAmp - amp);
            i = nextAmp;
            continue;
        }
        if (!decodeReference(view.substr(amp + 1, semicolon - amp - 1), layoutEntities, result)) {
            result.append(view.data() + amp, semicolon + 1 - amp);
        }
        i = semicolon + 1;
    }
    result.append(view.data() + i, view.size() - i);
}

static String unescape(const String& text, bool layoutEntities) {
    String result;
    result.reserve(text.length());
    appendUnescaped(text.view(), layoutEntities, result);
    return result;
}

String unescapeEntities(const String& text) {
    return unescape(text, false);
}

String unescapeXmlEntities(const String& text) {
    return unescape(text, true);
}

}  // namespace vorn
