#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// RFC 4648 Base64 with '=' padding and no line breaks.
std::string base64Encode(const char* data, std::size_t count);
String base64EncodeString(const char* data, std::size_t count);
// Sizes out to the encoded length and fills it.
void base64Encode(const char* data, std::size_t count, std::vector<char>& out);

// Decodes whole groups of four characters (a trailing partial group is not
// read). A character outside the alphabet throws Exception
// "bad Base64 sequence"; the bytes decoded before it stay in out.
void base64Decode(const char* text, std::size_t length, std::vector<std::uint8_t>& out);
// The caller's buffer is sized to length first, then shrunk to the bytes made.
void base64Decode(const char* text, std::size_t length, std::vector<char>& out);
void base64Decode(const String& text, std::vector<std::uint8_t>& out);

// Reads the source in groups of four characters to its end (a short last
// group is filled with zero bytes) and writes each group's bytes to sink.
template <class Source, class Sink>
void base64DecodeStream(Source& source, Sink& sink);

namespace detail {
// Decodes one group; returns the number of bytes written to out (1 to 3).
std::size_t base64DecodeGroup(const char (&group)[4], std::uint8_t (&out)[3]);
}  // namespace detail

template <class Source, class Sink>
void base64DecodeStream(Source& source, Sink& sink) {
    while (source.size() > source.position()) {
        char group[4] = {};
        const auto left = static_cast<std::uint64_t>(source.size() - source.position());
        source.read(group, left < 4 ? left : 4);
        std::uint8_t bytes[3];
        sink.write(bytes, detail::base64DecodeGroup(group, bytes));
    }
}

}  // namespace vorn
