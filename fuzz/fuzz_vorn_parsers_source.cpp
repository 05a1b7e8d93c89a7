// The parser sources over arbitrary bytes: encoding detection, decoding to
// UTF-8, and walking the result code point by code point.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<char> bytes;
    try {
        const vorn::parsers::SourceEncoding encoding = vorn::parsers::detectSourceEncoding(stream);
        vorn::parsers::readSourceBytes(stream, encoding, bytes);
    } catch (const vorn::parsers::EncodingException&) {
        return 0;
    }
    vorn::parsers::Scanner scanner;
    const vorn::parsers::SourceFilePtr source = scanner.addText(std::move(bytes));
    while (scanner.advance()) {
        scanner.locate(scanner.mark());
    }
    return 0;
}
