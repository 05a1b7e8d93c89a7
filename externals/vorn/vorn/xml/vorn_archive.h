#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/signal/vorn_signal.h"
#include "vorn/xml/vorn_archiveexception.h"

namespace vorn {

class ArchiveMemento;
class TStream;
using ArchiveMementoPtr = RCPtr<ArchiveMemento>;

// What an enumeration's name table (EnumNameTable) offers to store values by
// name: the name of a value, and the value of a name without regard to case,
// an unknown name giving the table's default.
template <class Table, class E>
concept EnumNames = requires(const Table& table, E value, const String& name) {
    { table.nameOf(value) } -> std::convertible_to<String>;
    { table.valueOf(name, value) } -> std::convertible_to<bool>;
};

// The serialisation archive: one routine saves or loads an object's state,
// the direction being the archive's. This class is the binary archive over
// standard streams; the XML archives derive from it.
class Archive {
public:
    enum Flag : std::uint32_t {
        FlagLoading = 1,
        FlagWriteFile = 2,
        FlagText = 4,
        FlagTyped = 16,
    };

    Archive(std::uint32_t flags, int stringEncoding);
    Archive(std::istream* input, std::uint32_t flags);
    Archive(std::ostream* output, std::uint32_t flags);
    Archive(const Archive& other);
    Archive& operator=(const Archive&) = delete;
    virtual ~Archive();

    virtual void readBytes(char* data, int count);
    virtual void writeBytes(const char* data, int count);
    virtual void readString(String& text);
    virtual void writeString(const String& text);
    virtual void readWideString(std::u16string& text);
    virtual void writeWideString(const std::u16string& text);
    virtual void readUtf8String(std::string& text);
    virtual void writeUtf8String(const std::string& text);
    virtual void writeComment(const String& text);

    virtual void write(bool value);
    virtual void write(char value);
    virtual void write(signed char value);
    virtual void write(unsigned char value);
    virtual void write(short value);
    virtual void write(unsigned short value);
    virtual void write(int value);
    virtual void write(unsigned int value);
    virtual void write(long long value);
    virtual void write(unsigned long long value);
    virtual void write(long value);
    virtual void write(unsigned long value);
    virtual void write(float value);
    virtual void write(double value);
    virtual void write(long double value);

    virtual void read(bool& value);
    virtual void read(char& value);
    virtual void read(signed char& value);
    virtual void read(unsigned char& value);
    virtual void read(short& value);
    virtual void read(unsigned short& value);
    virtual void read(int& value);
    virtual void read(unsigned int& value);
    virtual void read(long long& value);
    virtual void read(unsigned long long& value);
    virtual void read(long& value);
    virtual void read(unsigned long& value);
    virtual void read(float& value);
    virtual void read(double& value);
    virtual void read(long double& value);

    virtual bool isStructured() const { return false; }
    virtual bool enterElement(const String& name);
    virtual void leaveElement() {}
    virtual bool hasAttribute(const String& name);
    virtual bool beginCData() { return false; }
    virtual void endCData() {}
    virtual bool enterAttribute(const String& name);
    virtual bool inAttribute() const { return false; }
    virtual void leaveAttribute() {}
    virtual bool hasElement(const String& name);
    virtual void warning(const String& text);
    virtual ArchiveMementoPtr createMemento();
    virtual bool enterFirstChild() { return false; }
    virtual bool nextSibling() { return false; }
    virtual String elementName() const { return {}; }
    virtual void setDocumentFlag(bool flag) { documentFlag_ = flag; }
    virtual void setOption(int value) { option_ = value; }

    bool isLoading() const { return loading_; }
    bool isBinary() const { return binary_; }
    bool isTyped() const { return (flags_ & FlagTyped) != 0; }
    std::uint32_t flags() const { return flags_; }
    const String& fileName() const { return fileName_; }
    int codePage() const { return codePage_; }
    void setCodePage(int codePage) { codePage_ = codePage; }
    bool wideStrings() const { return wideStrings_; }
    void setWideStrings(bool wide) { wideStrings_ = wide; }
    bool documentFlag() const { return documentFlag_; }
    int option() const { return option_; }

    // Emitted by warning; a copy of the archive has its own signal with the
    // same connections.
    using WarningSignal = Signal<const String&>;
    WarningSignal& warningSignal() { return warningSignal_; }

    // Transfers: load into the variable or save it, by the archive's direction.
    template <class T>
    requires std::is_arithmetic_v<T> Archive& transfer(T& value);
    Archive& transfer(String& value);
    Archive& transfer(std::string& value);
    Archive& transfer(std::u16string& value);
    template <class T>
    Archive& transfer(std::vector<T>& list);
    Archive& transfer(std::list<String>& list);
    Archive& transfer(std::set<String>& set);

    // An enumeration by name: a 32-bit integer in binary archives, its name
    // everywhere else; unknown names load as the table's default.
    template <class E, class Table>
    requires EnumNames<Table, E> Archive& transferEnumByName(E& value, const Table& table);

    // enter, transfer when entered, leave in any case; true when it existed.
    template <class T>
    bool element(const String& name, T& value);
    template <class T>
    bool attribute(const String& name, T& value);
    template <class E, class Table>
    bool elementByName(const String& name, E& value, const Table& table);
    template <class E, class Table>
    bool attributeByName(const String& name, E& value, const Table& table);

    // The code page of a byte-order mark at the stream's start (28591 when
    // none); the stream is left after the mark.
    static int readByteOrderMark(std::istream& stream);
    static int readByteOrderMark(TStream& stream);
    // Decodes a whole text in 1200, 1201, 28591 or 65001.
    static void decodeText(const std::string& bytes, int codePage, String& out);
    static void readAllText(std::istream& stream, String& out, int codePage);

protected:
    std::istream& inputStream();
    std::ostream& outputStream();
    void setFileName(const String& name) { fileName_ = name; }
    void addFlags(std::uint32_t flags) { flags_ |= flags; }
    void setStreams(std::istream* input, std::ostream* output);
    bool ownsStream() const { return ownsStream_; }
    void setOwnsStream(bool owns) { ownsStream_ = owns; }

    // The text of the archive's scalar conversions.
    String scratch_;
    // Reads an integer or bool by the framework's number and bool rules: an
    // empty text is 0 (false for a bool); other text that is no number
    // throws BadStringConversion.
    template <class T>
    void readIntegerText(T& value);

private:
    template <class T>
    void transferItem(T& item);
    template <class T>
    void writeRaw(const T& value) {
        writeBytes(reinterpret_cast<const char*>(&value), static_cast<int>(sizeof(T)));
    }
    template <class T>
    void readRaw(T& value) {
        readBytes(reinterpret_cast<char*>(&value), static_cast<int>(sizeof(T)));
    }
    template <class T>
    void writeNumberText(T value);
    void readFloatText(double& value);
    std::string readCounted(std::size_t count);

    std::uint32_t flags_;
    bool loading_;
    bool binary_;
    int codePage_ = 28591;
    int stringEncoding_ = 0;
    std::istream* input_ = nullptr;
    std::ostream* output_ = nullptr;
    bool ownsStream_ = false;
    String fileName_;
    bool wideStrings_ = true;
    WarningSignal warningSignal_;
    bool documentFlag_ = true;
    int option_ = 1;
};

// Leaves the entered attribute when it ends.
class ArchiveAttributeScope {
public:
    explicit ArchiveAttributeScope(Archive& archive) : archive_(archive) {}
    ArchiveAttributeScope(const ArchiveAttributeScope&) = delete;
    ArchiveAttributeScope& operator=(const ArchiveAttributeScope&) = delete;
    ~ArchiveAttributeScope() { archive_.leaveAttribute(); }

private:
    Archive& archive_;
};

// Enters one element; leaves it when the scope ends (or at once when the
// element was missing, so the calls stay balanced).
class ArchiveXmlScope {
public:
    ArchiveXmlScope(Archive& archive, const String& name) : archive_(archive), entered_(archive.enterElement(name)) {
        if (!entered_) {
            archive_.leaveElement();
        }
    }
    ArchiveXmlScope(const ArchiveXmlScope&) = delete;
    ArchiveXmlScope& operator=(const ArchiveXmlScope&) = delete;
    ~ArchiveXmlScope() {
        if (entered_) {
            archive_.leaveElement();
        }
    }
    bool entered() const { return entered_; }
    explicit operator bool() const { return entered_; }

private:
    Archive& archive_;
    bool entered_;
};

// Visits the child elements of one name in order while loading; while saving
// each next makes a new element.
class ArchiveXmlChildIterator {
public:
    ArchiveXmlChildIterator(Archive& archive, const String& name) : archive_(archive), name_(name) {}
    ArchiveXmlChildIterator(const ArchiveXmlChildIterator&) = delete;
    ArchiveXmlChildIterator& operator=(const ArchiveXmlChildIterator&) = delete;
    ~ArchiveXmlChildIterator() {
        if (inside_) {
            archive_.leaveElement();
        }
    }
    bool next() {
        if (inside_) {
            archive_.leaveElement();
        }
        inside_ = archive_.enterElement(name_);
        if (inside_) {
            ++count_;
        } else {
            archive_.leaveElement();
        }
        return inside_;
    }
    int count() const { return count_; }

private:
    Archive& archive_;
    String name_;
    bool inside_ = false;
    int count_ = 0;
};

namespace detail {

template <class T>
concept SelfSerializing = requires(T& item, Archive& archive) {
    item.serialize(archive);
};

// long double travels as a double. Code uses the fixed-width types, whose
// wire widths are the same on every platform.
template <class T>
using WireType = std::conditional_t<std::is_same_v<T, long double>, double, T>;

}  // namespace detail

template <class T>
requires std::is_arithmetic_v<T> Archive& Archive::transfer(T& value) {
    using Wire = detail::WireType<T>;
    if (binary_) {
        if (loading_) {
            Wire wire{};
            readRaw(wire);
            value = static_cast<T>(wire);
        } else {
            const Wire wire = static_cast<Wire>(value);
            writeRaw(wire);
        }
    } else if (isTyped()) {
        if (loading_) {
            read(value);
        } else {
            write(value);
        }
    } else if (loading_) {
        if constexpr (std::is_floating_point_v<T>) {
            double number = static_cast<double>(value);
            readFloatText(number);
            value = static_cast<T>(number);
        } else {
            readIntegerText(value);
        }
    } else {
        writeNumberText(value);
    }
    return *this;
}

template <class T>
void Archive::transferItem(T& item) {
    if constexpr (detail::SelfSerializing<T>) {
        item.serialize(*this);
    } else {
        transfer(item);
    }
}

template <class T>
Archive& Archive::transfer(std::vector<T>& list) {
    if (!isStructured()) {
        std::uint32_t count = static_cast<std::uint32_t>(list.size());
        transfer(count);
        if (loading_) {
            list.clear();
            if (count != 0) {
                // Grown record by record: a corrupt count cannot allocate
                // more than the data holds.
                for (std::uint32_t i = 0; i < count; ++i) {
                    transferItem(list.emplace_back());
                }
            }
        } else {
            for (T& item : list) {
                transferItem(item);
            }
        }
        return *this;
    }
    if (!loading_) {
        std::uint32_t count = static_cast<std::uint32_t>(list.size());
        if (count != 0) {
            attribute(String("length"), count);
        }
        for (T& item : list) {
            ArchiveXmlScope scope(*this, String("item"));
            if (scope) {
                transferItem(item);
            }
        }
        return *this;
    }
    std::uint32_t count = 0;
    attribute(String("length"), count);
    list.clear();
    if (list.capacity() < count && count <= (1u << 20)) {
        std::vector<T>().swap(list);
        list.reserve(count);
    }
    try {
        ArchiveXmlChildIterator items(*this, String("item"));
        while (items.next()) {
            transferItem(list.emplace_back());
        }
    } catch (...) {
        list.clear();
        throw;
    }
    return *this;
}

template <class E, class Table>
requires EnumNames<Table, E> Archive& Archive::transferEnumByName(E& value, const Table& table) {
    if (binary_) {
        auto number = static_cast<std::int32_t>(value);
        transfer(number);
        value = static_cast<E>(number);
        return *this;
    }
    String name;
    if (!loading_) {
        name = table.nameOf(value);
    }
    transfer(name);
    if (loading_) {
        table.valueOf(name, value);
    }
    return *this;
}

template <class T>
bool Archive::element(const String& name, T& value) {
    const bool entered = enterElement(name);
    try {
        if (entered) {
            transferItem(value);
        }
    } catch (...) {
        leaveElement();
        throw;
    }
    leaveElement();
    return entered;
}

template <class T>
bool Archive::attribute(const String& name, T& value) {
    const bool entered = enterAttribute(name);
    ArchiveAttributeScope scope(*this);
    if (entered) {
        transferItem(value);
    }
    return entered;
}

template <class E, class Table>
bool Archive::elementByName(const String& name, E& value, const Table& table) {
    const bool entered = enterElement(name);
    try {
        if (entered) {
            transferEnumByName(value, table);
        }
    } catch (...) {
        leaveElement();
        throw;
    }
    leaveElement();
    return entered;
}

template <class E, class Table>
bool Archive::attributeByName(const String& name, E& value, const Table& table) {
    const bool entered = enterAttribute(name);
    ArchiveAttributeScope scope(*this);
    if (entered) {
        transferEnumByName(value, table);
    }
    return entered;
}

}  // namespace vorn
