// The archives over arbitrary bytes: a binary archive reads strings, lists
// and scalars until the data runs out, and an XML archive walks whatever
// document the bytes hold, reading every element and attribute as text, as
// numbers and bools, and as Base64.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace {

void readBinary(const std::string& bytes) {
    std::istringstream stream(bytes);
    vorn::Archive archive(static_cast<std::istream*>(&stream), vorn::Archive::FlagLoading);
    try {
        while (true) {
            vorn::String text;
            std::vector<vorn::String> list;
            std::uint64_t number = 0;
            double real = 0;
            archive.transfer(text).transfer(list).transfer(number).transfer(real);
        }
    } catch (const vorn::Exception&) {
        // The data ran out or was refused.
    }
}

// Each read on its own: text that is no number or bool is refused by throwing.
template <class T>
void readScalar(vorn::ArchiveXmlDoc& archive) {
    T value{};
    try {
        archive.transfer(value);
    } catch (const vorn::Exception&) {
        // Not a number or bool of that kind.
    }
}

void walk(vorn::ArchiveXmlDoc& archive, int depth) {
    if (depth > 64) {
        return;
    }
    vorn::String text;
    archive.readString(text);
    readScalar<std::uint8_t>(archive);
    readScalar<std::int32_t>(archive);
    readScalar<std::uint64_t>(archive);
    readScalar<double>(archive);
    readScalar<bool>(archive);
    vorn::TStdStringStream decoded;
    try {
        archive.readBinary(decoded);
    } catch (const vorn::Exception&) {
        // Not Base64.
    }
    if (archive.enterFirstChild()) {
        do {
            for (const char* name : {"a", "b", "length", "id"}) {
                vorn::String value;
                archive.attribute(name, value);
            }
            walk(archive, depth + 1);
        } while (archive.nextSibling());
    }
    archive.leaveElement();
}

void readXml(const std::string& bytes) {
    vorn::ArchiveXmlDoc archive(vorn::Archive::FlagLoading);
    try {
        archive.fromString(vorn::String::fromUtf8(bytes));
        walk(archive, 0);
    } catch (const vorn::Exception&) {
        // Corrupt text and unreadable values are reported as exceptions.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readBinary(bytes);
    readXml(bytes);
    return 0;
}
