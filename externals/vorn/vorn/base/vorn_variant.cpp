#include "vorn/base/vorn_variant.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/base/vorn_variantjsonwriter.h"

namespace vorn {
namespace {

using Type = VariantType;

constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;
constexpr double twoTo31 = 2147483648.0;

bool isNumeric(Type t) {
    return t >= Type::Bool && t <= Type::Float;
}
bool isFloating(Type t) {
    return t == Type::Double || t == Type::Float;
}
bool isText(Type t) {
    return t == Type::String || t == Type::Utf8String;
}
bool isWord(Type t) {
    return t == Type::Pointer || t == Type::Word15 || t == Type::Word16;
}
bool isToolkit(Type t) {
    return t == Type::Bitmap || t == Type::Font || t == Type::Icon;
}
// Kinds whose payload is one unsigned 32-bit value.
bool isUnsigned32(Type t) {
    return t == Type::UInt32 || t == Type::Colour || t == Type::CanId;
}

// Truncation toward zero as the processor does it: out of range (and NaN)
// gives the lowest value of the type.
std::int32_t truncateToInt32(double d) {
    return (d > -twoTo31 - 1.0 && d < twoTo31) ? static_cast<std::int32_t>(d) : INT32_MIN;
}
std::int64_t truncateToInt64(double d) {
    return (d >= -twoTo63 && d < twoTo63) ? static_cast<std::int64_t>(d) : INT64_MIN;
}
std::uint64_t truncateToUInt64(double d) {
    if (d >= twoTo63 && d < twoTo64) {
        return static_cast<std::uint64_t>(d - twoTo63) + (std::uint64_t{1} << 63);
    }
    return static_cast<std::uint64_t>(truncateToInt64(d));
}

// The bytes up to the first zero byte.
std::string_view untilZero(const VariantBytes& bytes) {
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    return {data, static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin())};
}

// A double (or float) that is a whole 64-bit number reads as that integer.
String floatingText(double d) {
    if (!std::isnan(d) && d >= -twoTo63 && d < twoTo63 && d == std::trunc(d)) {
        return String::numberDecimal(static_cast<long long>(d));
    }
    return String::number(d);
}

void appendText(VariantBytes& out, const std::string& text) {
    out.assign(text.begin(), text.end());
    out.push_back(0);
}

int sign(int c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareTexts(const String& a, const String& b) {
    return sign(a.view().compare(b.view()));
}

// A numeric kind as sign and magnitude, so signed and unsigned kinds of any
// width order as the numbers they hold.
struct Integer {
    bool negative;
    std::uint64_t bits;
};

// Orders the pairs of a list or map walked in step: the first pair that is
// less or greater decides; otherwise 0 only for equal sizes and equal pairs.
template <class Container, class Less, class Equal>
int compareSequences(const Container& a, const Container& b, Less less, Equal equal) {
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end(); ++ia, ++ib) {
        if (ib == b.end()) {
            return 1;
        }
        if (less(*ia, *ib)) {
            return -1;
        }
        if (less(*ib, *ia)) {
            return 1;
        }
    }
    if (ib != b.end()) {
        return -1;
    }
    return std::equal(a.begin(), a.end(), b.begin(), equal) ? 0 : 1;
}

}  // namespace

ComparisonException::ComparisonException() : Exception(tr("Invalid types for comparison")) {}

VariantTypeException::VariantTypeException() : Exception(tr("Invalid variant type")) {}

// --- construction and lifetime ---------------------------------------------

Variant Variant::null() noexcept {
    Variant v;
    v.setNull();
    return v;
}

Variant::Variant(bool value) noexcept {
    setBool(value);
}
Variant::Variant(double value) noexcept {
    setDouble(value);
}
Variant::Variant(float value) noexcept {
    setFloat(value);
}
Variant::Variant(const String& value) {
    setString(value);
}
Variant::Variant(const char16_t* value) : Variant(String(value)) {}
Variant::Variant(const char* ansi) : Variant(String(ansi)) {}
Variant::Variant(const Colour& value) noexcept {
    setColour(value);
}
Variant::Variant(CanId value) noexcept {
    setInline(Type::CanId, &Payload::uint32, value.value);
}
Variant::Variant(const VariantBytes& value) {
    payload_.bytes = new VariantBytes(value);
    type_ = Type::Bytes;
}
Variant::Variant(const VariantMap& value) {
    setMap(value);
}
Variant::Variant(const VariantList& value) {
    setList(value);
}

Variant::Variant(VariantType kind, std::unique_ptr<VariantObject> object) {
    if (!isToolkit(kind) || object == nullptr) {
        throw InternalException(String("A toolkit Variant needs a bitmap, font or icon kind and an object"));
    }
    payload_.object = object.release();
    type_ = kind;
}

Variant Variant::fromUtf8(std::string bytes) {
    Variant v;
    v.payload_.utf8 = new std::string(std::move(bytes));
    v.type_ = Type::Utf8String;
    return v;
}

Variant Variant::fromWord(VariantType kind, std::uint64_t word) noexcept {
    Variant v;
    if (isWord(kind)) {
        v.payload_.word = word;
        v.type_ = kind;
    }
    return v;
}

Variant::Variant(const Variant& other) {
    copyFrom(other);
}

Variant::Variant(Variant&& other) noexcept : type_(other.type_), payload_(other.payload_) {
    other.type_ = Type::Invalid;
    other.payload_.word = 0;
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);  // a failed deep copy leaves this value as it was
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        clear();
        type_ = std::exchange(other.type_, Type::Invalid);
        payload_ = std::exchange(other.payload_, Payload{0});
    }
    return *this;
}

void Variant::clear() noexcept {
    switch (type_) {
        case Type::String:
            delete payload_.string;
            break;
        case Type::Utf8String:
            delete payload_.utf8;
            break;
        case Type::Bitmap:
        case Type::Font:
        case Type::Icon:
            delete payload_.object;
            break;
        case Type::Bytes:
            delete payload_.bytes;
            break;
        case Type::Map:
            delete payload_.map;
            break;
        case Type::List:
            delete payload_.list;
            break;
        default:
            break;
    }
    payload_.word = 0;
}

void Variant::copyFrom(const Variant& other) {
    Payload payload{0};
    switch (other.type_) {
        case Type::String:
            payload.string = new String(*other.payload_.string);
            break;
        case Type::Utf8String:
            payload.utf8 = new std::string(*other.payload_.utf8);
            break;
        case Type::Bitmap:
        case Type::Font:
        case Type::Icon:
            payload.object = other.payload_.object->clone().release();
            break;
        case Type::Bytes:
            payload.bytes = new VariantBytes(*other.payload_.bytes);
            break;
        case Type::Map:
            payload.map = new VariantMap(*other.payload_.map);
            break;
        case Type::List:
            payload.list = new VariantList(*other.payload_.list);
            break;
        default:
            payload = other.payload_;
            break;
    }
    payload_ = payload;
    type_ = other.type_;
}

// --- setters --------------------------------------------------------------

void Variant::setBool(bool value) noexcept {
    setInline(Type::Bool, &Payload::boolean, value);
}
void Variant::setDouble(double value) noexcept {
    setInline(Type::Double, &Payload::real, value);
}
void Variant::setFloat(float value) noexcept {
    setInline(Type::Float, &Payload::real32, value);
}
void Variant::setUInt64(std::uint64_t value) noexcept {
    setInline(Type::UInt64, &Payload::word, value);
}
void Variant::setInt64(std::int64_t value) noexcept {
    setInline(Type::Int64, &Payload::int64, value);
}
void Variant::setUInt32(std::uint32_t value) noexcept {
    setInline(Type::UInt32, &Payload::uint32, value);
}
void Variant::setInt32(std::int32_t value) noexcept {
    setInline(Type::Int32, &Payload::int32, value);
}
void Variant::setColour(const Colour& c) noexcept {
    setInline(Type::Colour, &Payload::uint32,
              std::uint32_t{c.alpha} << 24 | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue);
}
void Variant::setMap(const VariantMap& value) {
    auto* copy = new VariantMap(value);
    clear();
    payload_.map = copy;
    type_ = Type::Map;
}
void Variant::setList(const VariantList& value) {
    auto* copy = new VariantList(value);
    clear();
    payload_.list = copy;
    type_ = Type::List;
}
void Variant::setString(const String& value) {
    auto* copy = new String(value);
    clear();
    payload_.string = copy;
    type_ = Type::String;
}
void Variant::setInvalid() noexcept {
    clear();
    type_ = Type::Invalid;
}
void Variant::setNull() noexcept {
    clear();
    type_ = Type::Null;
}

// --- payload access -------------------------------------------------------

const String* Variant::stringValue() const noexcept {
    return type_ == Type::String ? payload_.string : nullptr;
}
const VariantMap* Variant::mapValue() const noexcept {
    return type_ == Type::Map ? payload_.map : nullptr;
}
VariantMap* Variant::mapValue() noexcept {
    return type_ == Type::Map ? payload_.map : nullptr;
}
const VariantList* Variant::listValue() const noexcept {
    return type_ == Type::List ? payload_.list : nullptr;
}
VariantList* Variant::listValue() noexcept {
    return type_ == Type::List ? payload_.list : nullptr;
}
const VariantObject* Variant::object() const noexcept {
    return isToolkit(type_) ? payload_.object : nullptr;
}

// --- text, boolean, colour, CAN identifier, bytes ---------------------------

String Variant::toString(bool* ok) const {
    bool has = true;
    String text;
    switch (type_) {
        case Type::Bool:
            text = String(payload_.boolean ? "1" : "0");
            break;
        case Type::Int32:
            text = String::numberDecimal(static_cast<long long>(payload_.int32));
            break;
        case Type::UInt32:
            text = String::numberDecimal(static_cast<unsigned long long>(payload_.uint32));
            break;
        case Type::Int64:
            text = String::numberDecimal(static_cast<long long>(payload_.int64));
            break;
        case Type::UInt64:
            text = String::numberDecimal(static_cast<unsigned long long>(payload_.word));
            break;
        case Type::Double:
            text = floatingText(payload_.real);
            break;
        case Type::Float:
            text = floatingText(payload_.real32);
            break;
        case Type::Pointer:
        case Type::Word15:
        case Type::Word16:
            text = String::numberHex(payload_.word);
            break;
        case Type::Colour:
            // The closing quote without an opening one is the stored form.
            text = String("#") + String::numberHex(payload_.uint32).padded(8, u'0') + String("\"");
            break;
        case Type::String:
            text = *payload_.string;
            break;
        case Type::Utf8String:
            text = String::fromUtf8(std::string_view(*payload_.utf8));
            break;
        case Type::Bytes:
            text = String::fromUtf8(untilZero(*payload_.bytes));
            break;
        case Type::CanId:
            text = String("0x") + String::numberHex(payload_.uint32);
            break;
        case Type::Map:
            text = toJsonObject(*payload_.map, &has);
            break;
        case Type::List:
            text = toJsonArray(*payload_.list, &has);
            break;
        default:
            has = false;
            break;
    }
    if (ok != nullptr) {
        *ok = has;
    }
    return text;
}

bool Variant::toBool(bool* ok) const {
    bool has = true;
    bool value = false;
    switch (type_) {
        case Type::Bool:
            value = payload_.boolean;
            break;
        case Type::Int32:
        case Type::UInt32:
        case Type::CanId:
            value = payload_.uint32 != 0;
            break;
        case Type::Int64:
        case Type::UInt64:
            value = payload_.word != 0;
            break;
        case Type::Double:
            value = payload_.real != 0.0;
            break;
        case Type::Float:
            value = payload_.real32 != 0.0f;
            break;
        case Type::String:
        case Type::Utf8String:
        case Type::Bytes:
            return stringToBool(toString(), ok);
        default:
            has = false;
            break;
    }
    if (ok != nullptr) {
        *ok = has;
    }
    return value;
}

Colour Variant::toColour() const {
    std::uint32_t v = 0;
    if (isText(type_)) {
        const std::string text = toAnsi(toString());
        if (!text.empty() && text[0] == '#') {
            bool read = false;
            const std::uint64_t number = stringToUInt64Base(text.data() + 1, text.data() + text.size(), 16, &read);
            v = (read && number <= UINT32_MAX) ? static_cast<std::uint32_t>(number) : 0;
        }
    } else {
        bool ok = false;
        v = toUInt(&ok);
    }
    return Colour{static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                  static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 24)};
}

CanId Variant::toCanId() const {
    switch (type_) {
        case Type::CanId:
        case Type::UInt32:
            return CanId{payload_.uint32};
        case Type::Double:
            return CanId{static_cast<std::uint32_t>(truncateToInt64(payload_.real))};
        default: {
            bool ok = false;
            const std::int32_t value = stringToInt32(toString(), &ok, -1);
            return CanId{ok ? static_cast<std::uint32_t>(value) : 0u};
        }
    }
}

bool Variant::toBytes(VariantBytes& out) const {
    switch (type_) {
        case Type::Bytes:
            if (&out != payload_.bytes) {
                out = *payload_.bytes;
            }
            return true;
        case Type::Utf8String:
            appendText(out, *payload_.utf8);
            return true;
        case Type::String:
            appendText(out, toUtf8(*payload_.string));
            return true;
        case Type::Double:
        case Type::Float:
            // The stream's own format, without the whole-number rule of toString.
            appendText(out, toAnsi(String::number(type_ == Type::Double ? payload_.real : payload_.real32)));
            return true;
        case Type::Bool:
        case Type::Int32:
        case Type::UInt32:
        case Type::Int64:
        case Type::UInt64:
        case Type::Pointer:
        case Type::Word15:
        case Type::Word16:
            appendText(out, toAnsi(toString()));
            return true;
        case Type::Colour:
        case Type::Map:
        case Type::List:
        case Type::CanId: {
            bool ok = false;
            const String text = toString(&ok);
            if (!ok) {
                return false;
            }
            appendText(out, toAnsi(text));
            return true;
        }
        default:
            return false;
    }
}

VariantBytes Variant::toBytes() const {
    VariantBytes out;
    toBytes(out);
    return out;
}

// --- numbers ----------------------------------------------------------------

std::uint64_t Variant::integerBits() const noexcept {
    switch (type_) {
        case Type::Bool:
            return payload_.boolean ? 1 : 0;
        case Type::Int32:
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(payload_.int32));
        case Type::UInt32:
        case Type::Colour:
        case Type::CanId:
            return payload_.uint32;
        case Type::Int64:
        case Type::UInt64:
            return payload_.word;
        case Type::Double:
            return static_cast<std::uint64_t>(truncateToInt64(payload_.real));
        case Type::Float:
            return static_cast<std::uint64_t>(truncateToInt64(payload_.real32));
        default:
            return 0;
    }
}

bool Variant::numericText(String& text) const {
    switch (type_) {
        case Type::String:
            text = *payload_.string;
            return true;
        case Type::Utf8String:
            text = String::fromUtf8(std::string_view(*payload_.utf8));
            return true;
        case Type::Bytes: {
            const std::string_view bytes = untilZero(*payload_.bytes);
            text = String::fromAnsi(bytes.data(), static_cast<int>(bytes.size()));
            return true;
        }
        default:
            return false;
    }
}

// Kinds without a number give 0; those that have no number at all (not the
// containers) report it through ok.
template <class T>
T Variant::integerValue(bool* ok, T (*parse)(const String&, bool*, int)) const {
    String text;
    if (numericText(text)) {
        return parse(text, ok, -1);
    }
    const bool numeric = isNumeric(type_) || isUnsigned32(type_);
    if (ok != nullptr && (numeric || (type_ != Type::Map && type_ != Type::List))) {
        *ok = numeric;
    }
    if (!numeric) {
        return 0;
    }
    if (type_ == Type::Double && std::is_same_v<T, std::int32_t>) {
        return static_cast<T>(truncateToInt32(payload_.real));
    }
    if (type_ == Type::Float && std::is_same_v<T, std::int32_t>) {
        return static_cast<T>(truncateToInt32(payload_.real32));
    }
    if (isFloating(type_) && std::is_same_v<T, std::uint64_t>) {
        return static_cast<T>(truncateToUInt64(type_ == Type::Double ? payload_.real : payload_.real32));
    }
    return static_cast<T>(integerBits());
}

template <class T>
T Variant::floatingValue(bool* ok, T (*parse)(const String&, bool*)) const {
    String text;
    if (numericText(text)) {
        return parse(text, ok);
    }
    const bool numeric = isNumeric(type_) || isUnsigned32(type_);
    if (ok != nullptr && (numeric || (type_ != Type::Map && type_ != Type::List))) {
        *ok = numeric;
    }
    switch (type_) {
        case Type::Bool:
            return payload_.boolean ? 1 : 0;
        case Type::Int32:
            return static_cast<T>(payload_.int32);
        case Type::UInt32:
        case Type::Colour:
        case Type::CanId:
            return static_cast<T>(payload_.uint32);
        case Type::Int64:
            return static_cast<T>(payload_.int64);
        case Type::UInt64:
            return static_cast<T>(payload_.word);
        case Type::Double:
            return static_cast<T>(payload_.real);
        case Type::Float:
            return static_cast<T>(payload_.real32);
        default:
            return 0;
    }
}

std::int32_t Variant::toInt() const {
    return integerValue<std::int32_t>(nullptr, &stringToInt32);
}
std::uint32_t Variant::toUInt(bool* ok) const {
    return integerValue<std::uint32_t>(ok, &stringToUInt32);
}
std::int64_t Variant::toInt64() const {
    return integerValue<std::int64_t>(nullptr, &stringToInt64);
}
std::uint64_t Variant::toUInt64() const {
    return integerValue<std::uint64_t>(nullptr, &stringToUInt64);
}
float Variant::toFloat() const {
    return floatingValue<float>(nullptr, &stringToFloat);
}
double Variant::toDouble(bool* ok) const {
    return floatingValue<double>(ok, &stringToDouble);
}

// --- equality and order ---------------------------------------------------

bool operator==(const Variant& a, const Variant& b) {
    const Type ta = a.type_;
    const Type tb = b.type_;
    if (isNumeric(ta) && isNumeric(tb)) {
        if (isFloating(ta) || isFloating(tb)) {
            return a.toDouble() == b.toDouble();
        }
        return a.integerBits() == b.integerBits();
    }
    if (isText(ta) && isText(tb)) {
        return a.toString() == b.toString();
    }
    if (ta == Type::Colour && tb == Type::Colour) {
        return a.payload_.uint32 == b.payload_.uint32;
    }
    if (ta == Type::Pointer && tb == Type::Pointer) {
        return a.payload_.word == b.payload_.word;
    }
    if (ta == Type::Null) {
        return tb == Type::Null;
    }
    if (tb == Type::Null || ta == Type::Bitmap || tb == Type::Bitmap || ta == Type::Icon || tb == Type::Icon) {
        return false;
    }
    if (ta == Type::Font || tb == Type::Font) {
        return ta == tb && a.payload_.object->equals(*b.payload_.object);
    }
    if (ta == Type::Bytes || tb == Type::Bytes) {
        return ta == tb && *a.payload_.bytes == *b.payload_.bytes;
    }
    if (ta == tb) {
        switch (ta) {
            case Type::Map:
                return *a.payload_.map == *b.payload_.map;
            case Type::List:
                return *a.payload_.list == *b.payload_.list;
            case Type::CanId:
                return a.payload_.uint32 == b.payload_.uint32;
            default:
                break;
        }
    }
    bool okA = false;
    bool okB = false;
    const String textA = a.toString(&okA);
    const String textB = b.toString(&okB);
    return okA && okB && textA == textB;
}

int Variant::compare(const Variant& a, const Variant& b) {
    const Type ta = a.type_;
    const Type tb = b.type_;
    if (isNumeric(ta) && isNumeric(tb)) {
        if (isFloating(ta) || isFloating(tb)) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        const auto asInteger = [](const Variant& v) {
            const bool isSigned = v.type_ == Type::Int32 || v.type_ == Type::Int64;
            const std::uint64_t bits = v.integerBits();
            return Integer{isSigned && static_cast<std::int64_t>(bits) < 0, bits};
        };
        const Integer x = asInteger(a);
        const Integer y = asInteger(b);
        if (x.negative != y.negative) {
            return x.negative ? -1 : 1;
        }
        // Two's complement keeps the order of two negative numbers too.
        return threeWay(x.bits, y.bits);
    }
    if (isText(ta) && isText(tb)) {
        return compareTexts(a.toString(), b.toString());
    }
    if (ta == Type::Colour && tb == Type::Colour) {
        const auto key = [](const Colour& c) {
            return std::uint32_t{c.blue} * 65536u + std::uint32_t{c.green} * 256u + c.red;
        };
        return threeWay(key(a.toColour()), key(b.toColour()));
    }
    if (ta == Type::Pointer && tb == Type::Pointer) {
        return threeWay(a.payload_.word, b.payload_.word);
    }
    if (ta == Type::Invalid) {
        return tb == Type::Invalid ? 0 : -1;
    }
    if (tb == Type::Invalid) {
        return 1;
    }
    if (isToolkit(ta) || isToolkit(tb)) {
        throw ComparisonException();
    }
    if (ta == Type::Bytes || tb == Type::Bytes) {
        if (ta != tb) {
            throw ComparisonException();
        }
        return compareBytes(*a.payload_.bytes, *b.payload_.bytes);
    }
    if (ta == tb) {
        switch (ta) {
            case Type::Map:
                return compareMaps(*a.payload_.map, *b.payload_.map);
            case Type::List:
                return compareLists(*a.payload_.list, *b.payload_.list);
            case Type::CanId:
                return threeWay(a.payload_.uint32, b.payload_.uint32);
            default:
                break;
        }
    }
    bool okA = false;
    bool okB = false;
    const String textA = a.toString(&okA);
    const String textB = b.toString(&okB);
    if (!okA || !okB) {
        throw ComparisonException();
    }
    return compareTexts(textA, textB);
}

int Variant::compareBytes(const VariantBytes& a, const VariantBytes& b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (c != 0) {
        return sign(c);
    }
    return threeWay(a.size(), b.size());
}

int Variant::compareLists(const VariantList& a, const VariantList& b) {
    return compareSequences(
        a, b, [](const Variant& x, const Variant& y) { return compare(x, y) == -1; },
        [](const Variant& x, const Variant& y) { return x == y; });
}

int Variant::compareMaps(const VariantMap& a, const VariantMap& b) {
    using Entry = VariantMap::value_type;
    return compareSequences(
        a, b,
        [](const Entry& x, const Entry& y) {
            const int keys = compareTexts(x.first, y.first);
            return keys != 0 ? keys < 0 : compare(x.second, y.second) == -1;
        },
        [](const Entry& x, const Entry& y) { return x.first == y.first && x.second == y.second; });
}

}  // namespace vorn
