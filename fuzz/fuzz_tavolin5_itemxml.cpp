// Reads arbitrary bytes as the XML form of store items; whatever is accepted
// is written again, and that text must read back without error.
#include "storage/tavolin5_itemxml.h"
#include "storage/tavolin5_session.h"
#include "vorn/base/vorn_exception.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavolin5::LegacySession session;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tavolin5::readItemXml(session.root(), input);
    } catch (const vorn::Exception&) {
        return 0;
    }
    std::ostringstream written;
    tavolin5::writeItemXml(session.root(), written);
    tavolin5::LegacySession copy;
    std::istringstream again(written.str());
    try {
        tavolin5::readItemXml(copy.root(), again);
    } catch (const vorn::Exception&) {
        std::abort();  // the writer wrote what the reader refuses
    }
    return 0;
}
