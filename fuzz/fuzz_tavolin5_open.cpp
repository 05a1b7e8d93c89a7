// Opens arbitrary bytes as a store, from memory and from a file, then walks
// and saves whatever was accepted.
#include "platform/tavolin5/tavolin5.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void walk(TV5_ITEM item, int depth) {
    uint16_t tids[64];
    const uint32_t groups = TV5_getTypeList(item, tids, 64);
    char text[64];
    for (uint32_t i = 0; i < TV5_getValueList(item, nullptr, 0); ++i)
        TV5_getUtf8(item, TV5_getValueListItem(item, i), text, sizeof text);
    if (depth > 64)
        return;
    for (uint32_t g = 0; g < groups && g < 64; ++g) {
        for (uint32_t i = 0; i < TV5_getItemCount(item, tids[g]); ++i)
            walk(TV5_getItem(item, tids[g], i), depth + 1);
    }
}

void check(TV5_SESSION session, const TV5_DESCRIPTOR& source) {
    if (TV5_open(session, &source) != TV5_OK)
        return;
    walk(TV5_getRoot(session), 0);
    TV5_DESCRIPTOR target{};
    target.kind = TV5_KIND_MEMORY;
    std::vector<uint8_t> image(TV5_saveSize(session, &target));
    target.length = image.size();
    target.data = reinterpret_cast<uintptr_t>(image.data());
    if (TV5_save(session, &target) != TV5_OK)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TV5_SESSION session = TV5_newSession();
    TV5_addRefCount(session);

    TV5_DESCRIPTOR memory{};
    memory.kind = TV5_KIND_MEMORY;
    memory.length = size;
    memory.data = reinterpret_cast<uintptr_t>(data);
    check(session, memory);

    static const std::string path = "/tmp/fuzz-tavolin5-" + std::to_string(::getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        const std::u16string path16(path.begin(), path.end());
        TV5_DESCRIPTOR onDisk{};
        onDisk.kind = TV5_KIND_FILE | (size % 2 ? TV5_OPTION_VERIFY : 0);
        onDisk.data = reinterpret_cast<uintptr_t>(path16.c_str());
        check(session, onDisk);
    }
    TV5_remRefCount(session);
    return 0;
}
