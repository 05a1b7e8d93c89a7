#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_archivememento.h"
#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmldocumentcursor.h"

namespace vorn {

// The XML archive over the compact document: settings, the workspace,
// keyboard schemes and setup import and export are saved and loaded through
// it. It doubles as its own memento.
class ArchiveXmlDoc : public ArchiveMemento {
public:
    // Bound to a file: loads it at once when loading; saves to it when
    // destroyed (or on save) when saving.
    ArchiveXmlDoc(const String& path, std::uint32_t flags);
    // In memory, with an empty document.
    explicit ArchiveXmlDoc(std::uint32_t flags);
    ArchiveXmlDoc(const ArchiveXmlDoc& other);
    ~ArchiveXmlDoc() override;

    // Writes the file now; throws when it cannot be written (the file then
    // keeps its old content). The destructor saves unless this ran.
    void save();

    String toString() const override;
    void fromString(const String& text);
    const XmlDocPtr& document() const { return doc_; }
    // Decodes the Base64 text of the entered attribute or the current node
    // into out; throws Exception "bad Base64 sequence" on a foreign character.
    void readBinary(TStream& out);

    // Layout of the saved text.
    void setLayout(bool newlines, char indentCharacter, std::uint32_t indentCount);

    void readString(String& text) override;
    void writeString(const String& text) override;
    void readUtf8String(std::string& text) override;
    void writeUtf8String(const std::string& text) override;
    void readWideString(std::u16string& text) override;
    void writeWideString(const std::u16string& text) override;
    void writeComment(const String& text) override;

    void write(bool value) override;
    void write(char value) override;
    void write(signed char value) override;
    void write(unsigned char value) override;
    void write(short value) override;
    void write(unsigned short value) override;
    void write(int value) override;
    void write(unsigned int value) override;
    void write(long long value) override;
    void write(unsigned long long value) override;
    void write(long value) override;
    void write(unsigned long value) override;
    void write(float value) override;
    void write(double value) override;
    void write(long double value) override;

    void read(bool& value) override;
    void read(char& value) override;
    void read(signed char& value) override;
    void read(unsigned char& value) override;
    void read(short& value) override;
    void read(unsigned short& value) override;
    void read(int& value) override;
    void read(unsigned int& value) override;
    void read(long long& value) override;
    void read(unsigned long long& value) override;
    void read(long& value) override;
    void read(unsigned long& value) override;
    void read(float& value) override;
    void read(double& value) override;
    void read(long double& value) override;

    bool isStructured() const override { return true; }
    bool enterElement(const String& name) override;
    void leaveElement() override;
    bool hasAttribute(const String& name) override;
    bool beginCData() override;
    void endCData() override;
    bool enterAttribute(const String& name) override;
    bool inAttribute() const override { return attribute_ != 0; }
    void leaveAttribute() override { attribute_ = 0; }
    bool hasElement(const String& name) override;
    ArchiveMementoPtr createMemento() override;
    bool enterFirstChild() override;
    bool nextSibling() override;
    String elementName() const override;
    void setDocumentFlag(bool flag) override;

    void replay(Archive& target) override;
    ArchiveMementoPtr clone() const override;

    // The named transfers of the serialisation code; each picks binary,
    // typed or text form by the archive's mode.
    static Archive& transferUInt64(Archive& archive, std::uint64_t& value) { return archive.transfer(value); }
    static Archive& transferUInt32(Archive& archive, std::uint32_t& value) { return archive.transfer(value); }
    static Archive& transferUInt16(Archive& archive, std::uint16_t& value) { return archive.transfer(value); }
    static Archive& transferUInt8(Archive& archive, std::uint8_t& value) { return archive.transfer(value); }
    static Archive& transferInt32(Archive& archive, std::int32_t& value) { return archive.transfer(value); }
    static Archive& transferBool(Archive& archive, bool& value) { return archive.transfer(value); }
    static Archive& transferDouble(Archive& archive, double& value) { return archive.transfer(value); }
    static Archive& transferString(Archive& archive, String& value) { return archive.transfer(value); }
    static Archive& transferStdString(Archive& archive, std::string& value) { return archive.transfer(value); }
    static Archive& transferStringList(Archive& archive, std::list<String>& list) { return archive.transfer(list); }
    static Archive& transferStringSet(Archive& archive, std::set<String>& set) { return archive.transfer(set); }
    static bool transferNamedUInt32(Archive& archive, const String& name, std::uint32_t& value) {
        return archive.element(name, value);
    }
    // The counted form of a list: a count, then the entries.
    static Archive& transferStringListFlat(Archive& archive, std::vector<String>& list);
    template <class E, class Table>
    static Archive& transferEnumByName(Archive& archive, E& value, const Table& table) {
        return archive.transferEnumByName(value, table);
    }

private:
    void readValue(std::string& out);
    void writeValue(std::string_view utf8);
    void appendNodeValue(std::uint32_t node, std::string& out) const;
    // Scalar reads inside a missing element keep the variable.
    bool insideMissingElement() const;
    template <class T>
    void readInteger(T& value);
    template <class T>
    void readFloating(T& value);
    void writeNumber(const char* format, ...);
    void writeFloating(double value, int decimals);
    void replayGeneric(std::uint32_t node, Archive& target) const;
    void loadFile();
    void writeTo(TStream& stream) const;
    [[noreturn]] void throwCorrupted(const XmlDocResult& result) const;

    XmlDocPtr doc_;
    XmlDocumentCursor cursor_;
    std::uint32_t attribute_ = 0;
    std::uint32_t cdata_ = 0;
    bool cdataEntered_ = false;
    std::uint32_t skipDepth_ = 0;
    std::string utf8_;
    bool newlines_ = true;
    char indentCharacter_ = '\t';
    std::uint32_t indentCount_ = 0;
    // Only the archive made on a file saves to it; mementos never do.
    bool savesFile_ = false;
};

}  // namespace vorn
