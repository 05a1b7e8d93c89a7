// Helpers of the storage library's tests: owned sessions, descriptors,
// random trees and a deep comparison through the public functions.
#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tv5test {

// One reference to a session, dropped at the end of the scope.
class OwnedSession {
public:
    OwnedSession() : session_(TV5_newSession()) { TV5_addRefCount(session_); }
    ~OwnedSession() { TV5_remRefCount(session_); }
    OwnedSession(const OwnedSession&) = delete;
    OwnedSession& operator=(const OwnedSession&) = delete;
    TV5_SESSION get() const { return session_; }
    TV5_ITEM root() const { return TV5_getRoot(session_); }
    std::string error() const { return TV5_lastErrorString(session_); }

private:
    TV5_SESSION session_;
};

inline TV5_DESCRIPTOR memoryDescriptor(const void* bytes, uint64_t size, uint32_t options = 0) {
    TV5_DESCRIPTOR descriptor{};
    descriptor.kind = TV5_KIND_MEMORY | options;
    descriptor.length = size;
    descriptor.data = reinterpret_cast<uintptr_t>(bytes);
    return descriptor;
}

// Keeps the UTF-16 path alive as long as the descriptor is used.
struct FileDescriptor {
    explicit FileDescriptor(const std::string& path, uint32_t options = 0) : path16(path.begin(), path.end()) {
        descriptor.kind = TV5_KIND_FILE | options;
        descriptor.data = reinterpret_cast<uintptr_t>(path16.c_str());
    }
    std::u16string path16;
    TV5_DESCRIPTOR descriptor{};
};

inline std::string saveToMemory(TV5_SESSION session) {
    TV5_DESCRIPTOR probe = memoryDescriptor(nullptr, 0);
    std::string image(TV5_saveSize(session, &probe), '\0');
    TV5_DESCRIPTOR target = memoryDescriptor(image.data(), image.size());
    EXPECT_EQ(TV5_save(session, &target), TV5_OK) << TV5_lastErrorString(session);
    return image;
}

inline int32_t openFromMemory(TV5_SESSION session, const std::string& image, uint32_t options = 0) {
    TV5_DESCRIPTOR source = memoryDescriptor(image.data(), image.size(), options);
    return TV5_open(session, &source);
}

inline std::string valueOf(TV5_ITEM item, TV5_VID vid) {
    std::string bytes(static_cast<size_t>(TV5_getValueSize(item, vid)), '\0');
    bytes.resize(TV5_getValue(item, vid, bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

inline std::string utf8Of(TV5_ITEM item, TV5_VID vid) {
    std::string text(TV5_getUtf8(item, vid, nullptr, 0), '\0');
    TV5_getUtf8(item, vid, text.data(), static_cast<uint32_t>(text.size()));
    if (!text.empty())
        text.pop_back();
    return text;
}

// Describes a whole subtree as text: equal text, equal trees.
inline void describe(TV5_ITEM item, std::string& out, int depth = 0) {
    out += std::string(static_cast<size_t>(depth), ' ') + "item " + std::to_string(TV5_getTid(item, nullptr)) + "\n";
    std::vector<uint16_t> vids(TV5_getValueList(item, nullptr, 0));
    TV5_getValueList(item, vids.data(), static_cast<uint32_t>(vids.size()));
    for (uint16_t vid : vids) {
        const std::string bytes = valueOf(item, vid);
        out += std::string(static_cast<size_t>(depth), ' ') + " v" + std::to_string(vid) + "=" +
               std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
    }
    std::vector<uint16_t> tids(TV5_getTypeList(item, nullptr, 0));
    TV5_getTypeList(item, tids.data(), static_cast<uint32_t>(tids.size()));
    for (uint16_t tid : tids) {
        for (uint32_t i = 0; i < TV5_getItemCount(item, tid); ++i)
            describe(TV5_getItem(item, tid, i), out, depth + 1);
    }
}

inline std::string describe(TV5_ITEM item) {
    std::string out;
    describe(item, out);
    return out;
}

// Fills item with a random subtree; large values (a few, kept on disk by file opens) when asked.
inline void buildRandomTree(std::mt19937& random, TV5_ITEM item, int depth, bool largeValues = false) {
    std::uniform_int_distribution<int> small(0, 5);
    const int values = small(random);
    for (int i = 0; i < values; ++i) {
        const auto vid = static_cast<TV5_VID>(10000 + random() % 40);
        std::string bytes(4, '\0');
        for (char& ch : bytes)
            ch = static_cast<char>(random());
        TV5_setValue(item, vid, bytes.data(), 4);
    }
    if (random() % 3 == 0)
        TV5_setUtf8(item, 1002, ("name " + std::to_string(random() % 1000)).c_str());
    if (largeValues && random() % 8 == 0) {
        std::string block(70000 + random() % 1000, '\0');
        for (size_t i = 0; i < block.size(); i += 97)
            block[i] = static_cast<char>(random());
        TV5_DESCRIPTOR source = memoryDescriptor(block.data(), block.size());
        TV5_insertData(item, &source, 0);
    }
    if (depth <= 0)
        return;
    const int groups = small(random) % 4;
    for (int g = 0; g < groups; ++g) {
        const auto tid = static_cast<TV5_TID>(100 + random() % 20);
        const auto count = static_cast<uint32_t>(1 + random() % 3);
        const uint32_t before = TV5_getItemCount(item, tid);
        TV5_appendItems(item, tid, count);
        for (uint32_t i = before; i < before + count; ++i)
            buildRandomTree(random, TV5_getItem(item, tid, i), depth - 1, largeValues);
    }
}

inline std::string tempPath(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/tv5test-" + std::to_string(::getpid()) + "-" + name;
}

}  // namespace tv5test
