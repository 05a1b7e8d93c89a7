// Clipboard copy data from outside: reading refuses the bytes or takes a
// session that saves again; refused bytes leave the held data unchanged.
#include "storage/tavolincopydata.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavolin5::TavolinCopyData copy;
    const std::vector<uint8_t> held = copy.toBytes();
    if (!copy.fromBytes(data, size)) {
        if (copy.toBytes() != held) {
            std::abort();
        }
        return 0;
    }
    if (copy.root() == nullptr) {
        std::abort();
    }
    (void)copy.toBytes();
    return 0;
}
