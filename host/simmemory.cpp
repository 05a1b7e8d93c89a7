#include "host/simmemory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quorrel {

void SimMemory::resize(std::uint32_t size, std::uint8_t fill) {
    if (size <= this->size()) {
        return;
    }
    bytes_ = {};
    file_.close();
    if (size > largestInRam) {
        file_.create(size, fill);
    } else {
        bytes_.assign(size, fill);
    }
}

void SimMemory::check(std::uint32_t offset, std::uint32_t length, const char* error) const {
    if (std::uint64_t{offset} + length > size()) {
        throw std::runtime_error(error);
    }
}

void SimMemory::read(std::uint32_t offset, void* destination, std::uint32_t length) const {
    check(offset, length, "SimMemory::read overrun");
    if (length == 0) {
        return;
    }
    if (!bytes_.empty()) {
        std::memcpy(destination, bytes_.data() + offset, length);
    } else {
        file_.read(offset, static_cast<std::uint8_t*>(destination), length);
    }
}

void SimMemory::write(std::uint32_t offset, const void* source, std::uint32_t length) {
    check(offset, length, "SimMemory::write overrun");
    if (length == 0) {
        return;
    }
    if (!bytes_.empty()) {
        std::memcpy(bytes_.data() + offset, source, length);
    } else {
        file_.write(offset, static_cast<const std::uint8_t*>(source), length);
    }
}

void SimMemory::set(std::uint32_t offset, std::uint8_t value, std::uint32_t length) {
    check(offset, length, "SimMemory::set overrun");
    if (!bytes_.empty()) {
        std::fill_n(bytes_.data() + offset, length, value);
    } else if (length > 0) {
        file_.set(offset, value, length);
    }
}

std::uint8_t* SimMemory::pointer() {
    if (bytes_.empty()) {
        throw std::runtime_error("File based NAND simulation does not allow pointer access");
    }
    return bytes_.data();
}

}  // namespace quorrel
