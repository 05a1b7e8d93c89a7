#pragma once

#include <cstdint>
#include <vector>

#include "host/pagedfilenand.h"

namespace quorrel {

// One simulated memory region of the firmware: in RAM up to 64 MiB, above
// that in a paged temporary file. Every access is bounds-checked.
class SimMemory {
public:
    static constexpr std::uint64_t largestInRam = 0x4000000;

    // Grows the region to size bytes of fill, dropping the old contents; a
    // size not above the current one changes nothing.
    void resize(std::uint32_t size, std::uint8_t fill);

    std::uint64_t size() const { return file_.isOpen() ? file_.size() : bytes_.size(); }
    bool isEmpty() const { return bytes_.empty() && !file_.isOpen(); }
    bool isFileBacked() const { return file_.isOpen(); }
    const PagedFileNAND& file() const { return file_; }

    void read(std::uint32_t offset, void* destination, std::uint32_t length) const;
    void write(std::uint32_t offset, const void* source, std::uint32_t length);
    void set(std::uint32_t offset, std::uint8_t value, std::uint32_t length);
    // The first byte of a RAM region; valid until the region is declared larger.
    std::uint8_t* pointer();

private:
    void check(std::uint32_t offset, std::uint32_t length, const char* error) const;

    std::vector<std::uint8_t> bytes_;
    PagedFileNAND file_;
};

}  // namespace quorrel
