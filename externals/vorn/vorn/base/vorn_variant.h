#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorn/base/vorn_canid.h"
#include "vorn/base/vorn_colourrgba.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

class Variant;

using VariantMap = std::map<String, Variant>;
using VariantList = std::vector<Variant>;
using VariantBytes = std::vector<std::uint8_t>;

// The fixed type codes; other subsystems set and test them directly.
enum class VariantType : std::int32_t {
    Null = 0,
    Invalid = 1,
    Bool = 3,
    Int32 = 4,
    UInt32 = 5,
    Int64 = 6,
    UInt64 = 7,
    Double = 9,
    Float = 10,
    Pointer = 13,
    Colour = 14,
    Word15 = 15,
    Word16 = 16,
    String = 17,
    Utf8String = 18,
    Bitmap = 19,
    Font = 20,
    Icon = 21,
    Bytes = 22,
    Map = 23,
    List = 24,
    CanId = 25,
};

// The payload of the toolkit kinds (bitmap, font, icon). The non-GUI core
// only copies and compares them; the GUI library supplies the classes that
// wrap its bitmaps, fonts and icons.
class VariantObject {
public:
    virtual ~VariantObject() = default;
    virtual std::unique_ptr<VariantObject> clone() const = 0;
    virtual bool equals(const VariantObject& other) const = 0;
};

// "Invalid types for comparison"
class ComparisonException : public Exception {
public:
    ComparisonException();
};

// "Invalid variant type": a keyed member was to be added to a Variant that
// is no map.
class VariantTypeException : public Exception {
public:
    VariantTypeException();
};

// The framework's tagged value: a type code and one payload word; the kinds
// that do not fit the word own one heap object. Copies are deep.
class Variant {
public:
    Variant() noexcept = default;
    static Variant null() noexcept;

    Variant(bool value) noexcept;
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>) Variant(T value)
    noexcept {
        if constexpr (sizeof(T) <= 4 && std::is_signed_v<T>) {
            setInt32(value);
        } else if constexpr (sizeof(T) <= 4) {
            setUInt32(value);
        } else if constexpr (std::is_signed_v<T>) {
            setInt64(value);
        } else {
            setUInt64(value);
        }
    }
    Variant(double value) noexcept;
    Variant(float value) noexcept;
    Variant(const String& value);
    Variant(const char16_t* value);
    Variant(const char* ansi);
    Variant(const Colour& value) noexcept;
    Variant(CanId value) noexcept;
    Variant(const VariantBytes& value);
    Variant(const VariantMap& value);
    Variant(const VariantList& value);
    // A toolkit kind (Bitmap, Font or Icon) holding object.
    Variant(VariantType kind, std::unique_ptr<VariantObject> object);
    // UTF-8 text kept as its bytes.
    static Variant fromUtf8(std::string bytes);
    // An untyped word kind (Pointer, Word15 or Word16).
    static Variant fromWord(VariantType kind, std::uint64_t word) noexcept;

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { clear(); }

    void setBool(bool value) noexcept;
    void setDouble(double value) noexcept;
    void setFloat(float value) noexcept;
    void setUInt64(std::uint64_t value) noexcept;
    void setInt64(std::int64_t value) noexcept;
    void setUInt32(std::uint32_t value) noexcept;
    void setInt32(std::int32_t value) noexcept;
    void setColour(const Colour& value) noexcept;
    void setMap(const VariantMap& value);
    void setList(const VariantList& value);
    void setString(const String& value);
    void setInvalid() noexcept;
    void setNull() noexcept;

    VariantType type() const noexcept { return type_; }
    bool isNull() const noexcept { return type_ == VariantType::Null; }
    bool isValid() const noexcept { return type_ != VariantType::Invalid; }

    // Direct access to owned payloads; null when the kind differs.
    const String* stringValue() const noexcept;
    const VariantMap* mapValue() const noexcept;
    VariantMap* mapValue() noexcept;
    const VariantList* listValue() const noexcept;
    VariantList* listValue() noexcept;
    const VariantObject* object() const noexcept;

    // The kind's text; ok is false for kinds without one (the text is empty).
    String toString(bool* ok = nullptr) const;
    // Numbers and texts; a text that is no boolean throws BadStringConversion
    // unless ok is given.
    bool toBool(bool* ok = nullptr) const;
    Colour toColour() const;
    CanId toCanId() const;
    bool toBytes(VariantBytes& out) const;
    VariantBytes toBytes() const;

    // Numbers from every kind; unreadable text throws BadStringConversion,
    // or, where ok is taken and given, sets it false.
    std::int32_t toInt() const;
    std::uint32_t toUInt(bool* ok = nullptr) const;
    std::int64_t toInt64() const;
    std::uint64_t toUInt64() const;
    float toFloat() const;
    double toDouble(bool* ok = nullptr) const;

    friend bool operator==(const Variant& a, const Variant& b);

    // A total order for sorting: -1, 0 or 1. Kinds without an order throw
    // ComparisonException.
    static int compare(const Variant& a, const Variant& b);
    static bool lessThan(const Variant& a, const Variant& b) { return compare(a, b) == -1; }

    // Orderings of the container kinds: -1, 0 or 1.
    static int compareBytes(const VariantBytes& a, const VariantBytes& b);
    static int compareLists(const VariantList& a, const VariantList& b);
    static int compareMaps(const VariantMap& a, const VariantMap& b);

private:
    union Payload {
        std::uint64_t word;
        bool boolean;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        double real;
        float real32;
        String* string;
        std::string* utf8;
        VariantObject* object;
        VariantBytes* bytes;
        VariantMap* map;
        VariantList* list;
    };

    // Releases the owned payload; the caller sets the type code next.
    void clear() noexcept;
    template <class Member, class T>
    void setInline(VariantType kind, Member Payload::*member, T value) noexcept {
        clear();
        payload_.*member = value;
        type_ = kind;
    }
    void copyFrom(const Variant& other);
    template <class T>
    T integerValue(bool* ok, T (*parse)(const String&, bool*, int)) const;
    template <class T>
    T floatingValue(bool* ok, T (*parse)(const String&, bool*)) const;
    // The number in the numeric kinds (Bool..Float) as 64 bits.
    std::uint64_t integerBits() const noexcept;
    // The text read by the numeric conversions (the text kinds and bytes).
    bool numericText(String& text) const;

    VariantType type_ = VariantType::Invalid;
    Payload payload_{0};
};

}  // namespace vorn
