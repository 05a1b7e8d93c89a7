// Zip archives and zlib streams of arbitrary bytes: the readers answer false
// for what they cannot read and never touch memory outside their buffers.
// Input starting with "PK" is read as an archive, anything else inflated.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "vorn/crypto/vorn_inflate.h"
#include "vorn/crypto/vorn_zipreader.h"
#include "vorn/system/vorn_stream.h"

namespace {

// Counts what is written and refuses more than a bound, as callers reading
// outside archives must.
class BoundedSink : public vorn::TStream {
public:
    bool seek(std::int64_t, int) override { return false; }
    void read(void*, std::uint64_t) override { throw std::runtime_error("write only"); }
    void write(const void*, std::uint64_t count) override {
        written_ += count;
        if (written_ > (64u << 20)) {
            throw std::runtime_error("output bound");
        }
    }
    std::int64_t size() override { return static_cast<std::int64_t>(written_); }
    std::int64_t position() override { return size(); }

private:
    std::uint64_t written_ = 0;
};

// The archive lives in an anonymous memory file, opened through its path in
// /proc, so nothing is left on disk.
struct MemoryFile {
    int fd;
    std::string path;
};

const MemoryFile& archiveFile() {
    static const MemoryFile file = [] {
        const int fd = ::memfd_create("fuzz_vorn_archives", 0);
        return MemoryFile{fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    return file;
}

void readArchive(const std::uint8_t* data, std::size_t size) {
    const MemoryFile& file = archiveFile();
    if (::ftruncate(file.fd, 0) != 0 || ::pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return;
    }
    vorn::ZipReader zip{vorn::String::fromUtf8(file.path.c_str())};
    const int entries = zip.entryCount();
    for (int i = 0; i < entries && i < 64 && zip.goToNext(); ++i) {
    }
    BoundedSink sink;
    zip.extractTo(sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        readArchive(data, size);
    } else {
        std::vector<std::uint8_t> out;
        vorn::inflateBuffer(data, static_cast<std::uint32_t>(size), out);
    }
    return 0;
}
