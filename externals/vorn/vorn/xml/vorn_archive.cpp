#include "vorn/xml/vorn_archive.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "vorn/base/vorn_codepage.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_archivememento.h"

namespace vorn {

namespace {

// Longest string the code-page format accepts before it calls the data corrupt.
constexpr std::uint32_t maxStringBytes = 1u << 27;

[[noreturn]] void throwCorrupted() {
    throw ArchiveException(tr("Archive appears to be corrupted"));
}

String formatG(double value) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%g", value);
    return String(buffer.data());
}

// Number text is ASCII; copied into the reused text, keeping its storage.
void assignAscii(String& out, const char* first, const char* last) {
    out.clear();
    for (; first != last; ++first) {
        out += static_cast<char16_t>(*first);
    }
}

template <class T>
void assignDecimal(String& out, T value) {
    out.clear();
    out.appendNumber(value);
}

// Fixed point with 14 decimals, trailing zeros and a trailing point dropped.
void assignFixed14(String& out, double value) {
    // Fixed notation of the largest double fits.
    std::array<char, 512> text{};
    const char* first = text.data();
    const char* last = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 14).ptr;
    if (std::find(first, last, '.') != last) {
        while (last != first && last[-1] == '0') {
            --last;
        }
        if (last != first && last[-1] == '.') {
            --last;
        }
    }
    assignAscii(out, first, last);
}

template <class T>
T parseIntegerText(const String& text) {
    if constexpr (std::is_same_v<T, bool>) {
        return stringToBool(text);
    } else if constexpr (sizeof(T) == 8 && std::is_signed_v<T>) {
        return stringToInt64(text, nullptr, -1);
    } else if constexpr (sizeof(T) == 8) {
        return stringToUInt64(text, nullptr, -1);
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(stringToInt32(text, nullptr, -1));
    } else {
        return static_cast<T>(stringToUInt32(text, nullptr, -1));
    }
}

}  // namespace

ArchiveReadFailException::ArchiveReadFailException() : ArchiveException(tr("Unexpected end of file or read failure")) {}

ArchiveWriteFailException::ArchiveWriteFailException() : ArchiveException(tr("Failed writing to file")) {}

Archive::Archive(std::uint32_t flags, int stringEncoding)
    : flags_(flags), loading_((flags & FlagLoading) != 0), binary_((flags & FlagText) == 0),
      stringEncoding_(stringEncoding) {}

Archive::Archive(std::istream* input, std::uint32_t flags) : Archive(flags, 0) {
    input_ = input;
}

Archive::Archive(std::ostream* output, std::uint32_t flags) : Archive(flags, 0) {
    output_ = output;
}

Archive::Archive(const Archive& other)
    : flags_(other.flags_), loading_(other.loading_), binary_(other.binary_), codePage_(other.codePage_),
      stringEncoding_(other.stringEncoding_), input_(other.ownsStream_ ? nullptr : other.input_),
      output_(other.ownsStream_ ? nullptr : other.output_), fileName_(other.fileName_),
      wideStrings_(other.wideStrings_), warningSignal_(other.warningSignal_), documentFlag_(other.documentFlag_),
      option_(other.option_) {
    warningSignal_.detachCopy();
}

Archive::~Archive() = default;

void Archive::setStreams(std::istream* input, std::ostream* output) {
    input_ = input;
    output_ = output;
}

std::istream& Archive::inputStream() {
    if (!input_) {
        throw ArchiveException(tr("Attempted to get invalid input stream"));
    }
    return *input_;
}

std::ostream& Archive::outputStream() {
    if (!output_) {
        throw ArchiveException(tr("Attempted to get invalid output stream"));
    }
    return *output_;
}

void Archive::readBytes(char* data, int count) {
    std::istream& stream = inputStream();
    stream.read(data, count);
    if (stream.fail()) {
        throw ArchiveReadFailException();
    }
}

void Archive::writeBytes(const char* data, int count) {
    std::ostream& stream = outputStream();
    stream.write(data, count);
    if (stream.fail()) {
        throw ArchiveWriteFailException();
    }
}

std::string Archive::readCounted(std::size_t count) {
    // Read in pieces, so that a corrupt count allocates no more than the
    // stream really holds.
    constexpr std::size_t piece = 64 * 1024;
    std::string bytes;
    while (bytes.size() < count) {
        const std::size_t size = std::min(piece, count - bytes.size());
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        readBytes(bytes.data() + at, static_cast<int>(size));
    }
    return bytes;
}

void Archive::readString(String& text) {
    std::uint32_t length = 0;
    readRaw(length);
    if (stringEncoding_ != 0) {
        if (length > maxStringBytes) {
            throwCorrupted();
        }
        const std::string bytes = readCounted(length);
        text = String::decode(bytes.data(), bytes.size(), codePage_);
        return;
    }
    std::uint8_t wide = 0;
    readRaw(wide);
    if (length > maxStringBytes) {
        throwCorrupted();
    }
    if (wide == 0) {
        text = String(multiByteToWide(CodePage1252, readCounted(length)));
        return;
    }
    const std::string bytes = readCounted(static_cast<std::size_t>(length) * 2);
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    text = String(std::move(units));
}

void Archive::writeString(const String& text) {
    if (stringEncoding_ != 0) {
        std::vector<char> bytes;
        String::encode(text, bytes, codePage_);
        // The encoder ends the bytes with a terminator, which is not stored.
        bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), codePage_ == 1200 ? 2 : 1));
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::overflow_error("string too long for the archive");
        }
        const auto count = static_cast<std::uint32_t>(bytes.size());
        writeRaw(count);
        if (count != 0) {
            writeBytes(bytes.data(), static_cast<int>(count));
        }
        return;
    }
    if (!wideStrings_) {
        // The count is of the bytes written: a character the page lacks is one "?".
        const std::string bytes = wideToMultiByte(CodePage1252, text.view());
        writeRaw(narrow_cast<std::uint32_t>(bytes.size()));
        writeRaw(std::uint8_t{0});
        if (!bytes.empty()) {
            writeBytes(bytes.data(), static_cast<int>(bytes.size()));
        }
        return;
    }
    writeRaw(narrow_cast<std::uint32_t>(text.length()));
    writeRaw(std::uint8_t{1});
    std::vector<char> bytes;
    bytes.reserve(text.length() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    if (!bytes.empty()) {
        writeBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
}

void Archive::readWideString(std::u16string& text) {
    String value;
    readString(value);
    text = value.str();
}

void Archive::writeWideString(const std::u16string& text) {
    writeString(String(text));
}

void Archive::readUtf8String(std::string& text) {
    String value;
    readString(value);
    text = toUtf8(value);
}

void Archive::writeUtf8String(const std::string& text) {
    writeString(String::fromUtf8(text));
}

void Archive::writeComment(const String&) {}

// Binary archives store the value's bytes; text mode passes text through the
// string operations.
#define VORN_ARCHIVE_SCALAR(Type, TextOut, TextIn)                \
    void Archive::write(Type value) {                             \
        if (binary_) {                                            \
            writeRaw(static_cast<detail::WireType<Type>>(value)); \
            return;                                               \
        }                                                         \
        scratch_ = TextOut;                                       \
        writeString(scratch_);                                    \
    }                                                             \
    void Archive::read(Type& value) {                             \
        if (binary_) {                                            \
            detail::WireType<Type> wire{};                        \
            readRaw(wire);                                        \
            value = static_cast<Type>(wire);                      \
            return;                                               \
        }                                                         \
        scratch_.clear();                                         \
        readString(scratch_);                                     \
        TextIn;                                                   \
    }

VORN_ARCHIVE_SCALAR(bool, String(value ? "1" : "0"), value = stringToBool(scratch_))
VORN_ARCHIVE_SCALAR(char, String(value), value = scratch_.isEmpty() ? '\0' : static_cast<char>(scratch_[0]))
VORN_ARCHIVE_SCALAR(signed char, String::number(value), value = parseIntegerText<signed char>(scratch_))
VORN_ARCHIVE_SCALAR(unsigned char, String::number(value), value = parseIntegerText<unsigned char>(scratch_))
VORN_ARCHIVE_SCALAR(short, String::number(value), value = parseIntegerText<short>(scratch_))
VORN_ARCHIVE_SCALAR(unsigned short, String::number(value), value = parseIntegerText<unsigned short>(scratch_))
VORN_ARCHIVE_SCALAR(int, String::number(value), value = parseIntegerText<int>(scratch_))
VORN_ARCHIVE_SCALAR(unsigned int, String::number(value), value = parseIntegerText<unsigned int>(scratch_))
VORN_ARCHIVE_SCALAR(long long, String::number(value), value = parseIntegerText<long long>(scratch_))
VORN_ARCHIVE_SCALAR(unsigned long long, String::number(value), value = parseIntegerText<unsigned long long>(scratch_))
VORN_ARCHIVE_SCALAR(long, String::number(value), value = parseIntegerText<long>(scratch_))
VORN_ARCHIVE_SCALAR(unsigned long, String::number(value), value = parseIntegerText<unsigned long>(scratch_))
VORN_ARCHIVE_SCALAR(float, formatG(value), value = static_cast<float>(stringToDouble(scratch_)))
VORN_ARCHIVE_SCALAR(double, formatG(value), value = stringToDouble(scratch_))
VORN_ARCHIVE_SCALAR(long double, formatG(static_cast<double>(value)), value = stringToDouble(scratch_))

#undef VORN_ARCHIVE_SCALAR

bool Archive::enterElement(const String&) {
    return false;
}
bool Archive::hasAttribute(const String&) {
    return true;
}
bool Archive::enterAttribute(const String&) {
    return false;
}
bool Archive::hasElement(const String&) {
    return true;
}

void Archive::warning(const String& text) {
    warningSignal_.emit(text);
}

ArchiveMementoPtr Archive::createMemento() {
    return nullptr;
}

template <class T>
void Archive::writeNumberText(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        assignDecimal(scratch_, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, char>) {
        assignDecimal(scratch_, static_cast<int>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        assignFixed14(scratch_, static_cast<double>(value));
    } else {
        assignDecimal(scratch_, value);
    }
    writeString(scratch_);
}

template <class T>
void Archive::readIntegerText(T& value) {
    scratch_.clear();
    readString(scratch_);
    if (scratch_.isEmpty()) {
        value = 0;
        return;
    }
    value = parseIntegerText<T>(scratch_);
}

void Archive::readFloatText(double& value) {
    scratch_.clear();
    readString(scratch_);
    value = scratch_.isEmpty() ? 0.0 : stringToDouble(scratch_);
}

#define VORN_ARCHIVE_TEXT_INSTANCES(Type)               \
    template void Archive::writeNumberText<Type>(Type); \
    template void Archive::readIntegerText<Type>(Type&);
VORN_ARCHIVE_TEXT_INSTANCES(bool)
VORN_ARCHIVE_TEXT_INSTANCES(char)
VORN_ARCHIVE_TEXT_INSTANCES(signed char)
VORN_ARCHIVE_TEXT_INSTANCES(unsigned char)
VORN_ARCHIVE_TEXT_INSTANCES(short)
VORN_ARCHIVE_TEXT_INSTANCES(unsigned short)
VORN_ARCHIVE_TEXT_INSTANCES(int)
VORN_ARCHIVE_TEXT_INSTANCES(unsigned int)
VORN_ARCHIVE_TEXT_INSTANCES(long)
VORN_ARCHIVE_TEXT_INSTANCES(unsigned long)
VORN_ARCHIVE_TEXT_INSTANCES(long long)
VORN_ARCHIVE_TEXT_INSTANCES(unsigned long long)
#undef VORN_ARCHIVE_TEXT_INSTANCES
template void Archive::writeNumberText<float>(float);
template void Archive::writeNumberText<double>(double);
template void Archive::writeNumberText<long double>(long double);

Archive& Archive::transfer(String& value) {
    if (loading_) {
        readString(value);
    } else {
        writeString(value);
    }
    return *this;
}

Archive& Archive::transfer(std::string& value) {
    if (loading_) {
        readUtf8String(value);
    } else {
        writeUtf8String(value);
    }
    return *this;
}

Archive& Archive::transfer(std::u16string& value) {
    if (loading_) {
        readWideString(value);
    } else {
        writeWideString(value);
    }
    return *this;
}

Archive& Archive::transfer(std::list<String>& list) {
    if (!isStructured()) {
        std::uint32_t count = static_cast<std::uint32_t>(list.size());
        transfer(count);
        if (loading_) {
            list.clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                transfer(list.emplace_back());
            }
        } else {
            for (String& item : list) {
                transfer(item);
            }
        }
        return *this;
    }
    if (loading_) {
        list.clear();
        ArchiveXmlChildIterator items(*this, String("item"));
        while (items.next()) {
            transfer(list.emplace_back());
        }
    } else {
        for (String& item : list) {
            element(String("item"), item);
        }
    }
    return *this;
}

Archive& Archive::transfer(std::set<String>& set) {
    if (!isStructured()) {
        throw InternalException(tr("Binary serialization of std::set not implemented."));
    }
    if (loading_) {
        set.clear();
        ArchiveXmlChildIterator items(*this, String("item"));
        while (items.next()) {
            String item;
            transfer(item);
            set.insert(std::move(item));
        }
    } else {
        for (String item : set) {
            element(String("item"), item);
        }
    }
    return *this;
}

namespace {

struct ByteOrderMark {
    int codePage;
    std::size_t length;
};

// The longest mark the first bytes match; nextByte gives -1 at the end.
template <class NextByte>
ByteOrderMark detectByteOrderMark(NextByte nextByte) {
    struct Candidate {
        std::array<unsigned char, 4> bytes;
        std::size_t length;
        int codePage;
    };
    static constexpr Candidate candidates[] = {
        {{0xEF, 0xBB, 0xBF, 0}, 3, 65001},    {{0xFF, 0xFE, 0, 0}, 2, 1200},        {{0xFE, 0xFF, 0, 0}, 2, 1201},
        {{0xFF, 0xFE, 0x00, 0x00}, 4, 12000}, {{0x00, 0x00, 0xFE, 0xFF}, 4, 12001},
    };
    std::array<unsigned char, 4> read{};
    std::size_t count = 0;
    auto alive = [&](const Candidate& c) {
        return std::equal(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(std::min(count, c.length)),
                          c.bytes.begin());
    };
    auto anyStillOpen = [&] {
        return std::any_of(std::begin(candidates), std::end(candidates),
                           [&](const Candidate& c) { return c.length > count && alive(c); });
    };
    while (count < read.size() && anyStillOpen()) {
        const int byte = nextByte();
        if (byte < 0) {
            break;
        }
        read[count++] = static_cast<unsigned char>(byte);
    }
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (c.length <= count && alive(c) && (!best || c.length > best->length)) {
            best = &c;
        }
    }
    return best ? ByteOrderMark{best->codePage, best->length} : ByteOrderMark{28591, 0};
}

[[noreturn]] void throwNotAtStart() {
    throw ArchiveException(tr("Byte order mark may only be read when stream is at start position"));
}

}  // namespace

int Archive::readByteOrderMark(std::istream& stream) {
    const std::streampos start = stream.tellg();
    if (start != std::streampos(0)) {
        stream.clear();
        stream.seekg(start);
        throwNotAtStart();
    }
    const ByteOrderMark mark = detectByteOrderMark([&stream] {
        const int byte = stream.get();
        return byte == std::char_traits<char>::eof() ? -1 : byte;
    });
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(mark.length), std::ios::beg);
    return mark.codePage;
}

int Archive::readByteOrderMark(TStream& stream) {
    if (stream.position() != 0) {
        throwNotAtStart();
    }
    const std::int64_t size = stream.size();
    const ByteOrderMark mark =
        detectByteOrderMark([&stream, size]() -> int { return stream.position() < size ? stream.readU8() : -1; });
    stream.seek(static_cast<std::int64_t>(mark.length), TStream::Begin);
    return mark.codePage;
}

void Archive::decodeText(const std::string& bytes, int codePage, String& out) {
    std::u16string units;
    switch (codePage) {
        case 1200:
        case 1201: {
            const bool swap = codePage == 1201;
            units.reserve(bytes.size() / 2);
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                const auto first = static_cast<unsigned char>(bytes[i]);
                const auto second = static_cast<unsigned char>(bytes[i + 1]);
                units.push_back(swap ? static_cast<char16_t>(first << 8 | second)
                                     : static_cast<char16_t>(second << 8 | first));
            }
            break;
        }
        case 28591:
            units = multiByteToWide(CodePage1252, bytes);
            break;
        case 65001:
            units = multiByteToWide(CodePageUtf8, bytes);
            break;
        default:
            throw ArchiveException(tr("Unhandled codepage"));
    }
    if (units.empty()) {
        units = multiByteToWide(CodePage1252, bytes);
    }
    out = String(std::move(units));
}

void Archive::readAllText(std::istream& stream, String& out, int codePage) {
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    decodeText(bytes, codePage, out);
}

}  // namespace vorn
