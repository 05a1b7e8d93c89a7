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
    // Only a damaged value left on disk by an open that did not verify may keep the store from saving.
    const bool mayFail = TV5_isStreamed(session) && !(source.kind & TV5_OPTION_VERIFY);
    const int32_t saved = TV5_save(session, &target);
    if (saved != TV5_OK && !(mayFail && TV5_lastError(session) == TV5_E_IO))
        __builtin_trap();
    // What was saved reads back and saves to the same bytes.
    if (saved == TV5_OK) {
        TV5_SESSION copy = TV5_newSession();
        TV5_addRefCount(copy);
        if (TV5_open(copy, &target) != TV5_OK)
            __builtin_trap();
        std::vector<uint8_t> again(TV5_saveSize(copy, &target));
        TV5_DESCRIPTOR second = target;
        second.length = again.size();
        second.data = reinterpret_cast<uintptr_t>(again.data());
        if (TV5_save(copy, &second) != TV5_OK || again != image)
            __builtin_trap();
        TV5_remRefCount(copy);
    }
}

// The file each input is also opened from, removed when the run ends.
struct InputFile {
    ~InputFile() { std::remove(path.c_str()); }
    const std::string path = "/tmp/fuzz-tavolin5-" + std::to_string(::getpid());
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TV5_SESSION session = TV5_newSession();
    TV5_addRefCount(session);

    TV5_DESCRIPTOR memory{};
    memory.kind = TV5_KIND_MEMORY;
    memory.length = size;
    memory.data = reinterpret_cast<uintptr_t>(data);
    check(session, memory);

    static const InputFile input;
    const std::string& path = input.path;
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
