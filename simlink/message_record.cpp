#include "simlink/message_record.h"

#include <algorithm>
#include <stdexcept>

namespace simlink::message {

void RecordHeader::encode(std::uint8_t* out) const {
    storeLittleEndian(out, id);
    storeLittleEndian(out + 2, length);
}

RecordHeader RecordHeader::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < size) {
        throw std::logic_error("Header buffer overrun");
    }
    return RecordHeader{loadLittleEndian<std::uint16_t>(bytes.data()),
                        loadLittleEndian<std::uint32_t>(bytes.data() + 2)};
}

std::span<const std::uint8_t> RecordReader::take(std::size_t n) {
    if (n > remaining()) {
        throw RecordExceptionRead();
    }
    std::span<const std::uint8_t> result(position_, n);
    position_ += n;
    return result;
}

std::string_view RecordReader::text() {
    const auto* nul = std::find(position_, end_, std::uint8_t{0});
    if (nul == end_) {
        throw RecordExceptionRead();
    }
    std::string_view result(reinterpret_cast<const char*>(position_), static_cast<std::size_t>(nul - position_));
    position_ = nul + 1;
    return result;
}

}  // namespace simlink::message
