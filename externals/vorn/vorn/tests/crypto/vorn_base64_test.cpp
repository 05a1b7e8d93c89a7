#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/crypto/vorn_base64.h"

namespace {

// RFC 4648 section 10.
const std::pair<std::string, std::string> rfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

std::string decoded(const std::string& text) {
    std::vector<std::uint8_t> out;
    vorn::base64Decode(text.data(), text.size(), out);
    return std::string(out.begin(), out.end());
}

TEST(Base64, Rfc4648Vectors) {
    for (const auto& [plain, text] : rfcVectors) {
        EXPECT_EQ(vorn::base64Encode(plain.data(), plain.size()), text);
        EXPECT_EQ(decoded(text), plain);
        EXPECT_EQ(vorn::base64EncodeString(plain.data(), plain.size()), vorn::String(text.c_str()));
        std::vector<std::uint8_t> fromString;
        vorn::base64Decode(vorn::String(text.c_str()), fromString);
        EXPECT_EQ(std::string(fromString.begin(), fromString.end()), plain);
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    std::vector<char> text;
    vorn::base64Encode(bytes.data(), bytes.size(), text);
    EXPECT_EQ(text.size(), 344u);
    std::vector<char> back{'x'};
    vorn::base64Decode(text.data(), text.size(), back);
    EXPECT_EQ(std::string(back.begin(), back.end()), bytes);
}

TEST(Base64, BadInput) {
    const std::string bad[] = {"Zm9v\nYmFy", "Zm9v YmFy", "=Zg=", "Zg=A", "Z!==", std::string("Zm\x80v")};
    for (const auto& text : bad) {
        try {
            decoded(text);
            ADD_FAILURE() << text;
        } catch (const vorn::Exception& e) {
            EXPECT_EQ(e.message(), vorn::String("bad Base64 sequence"));
        }
    }
    // The bytes before the bad group stay.
    std::vector<std::uint8_t> out;
    EXPECT_THROW(vorn::base64Decode("Zm9vYm\nA", 8, out), vorn::Exception);
    EXPECT_EQ(std::string(out.begin(), out.end()), "foo");
    // A trailing partial group is not read.
    EXPECT_EQ(decoded("Zm9vY"), "foo");
}

struct TextSource {
    std::string text;
    std::int64_t at = 0;
    std::int64_t size() const { return static_cast<std::int64_t>(text.size()); }
    std::int64_t position() const { return at; }
    void read(void* to, std::uint64_t count) {
        std::memcpy(to, text.data() + at, static_cast<std::size_t>(count));
        at += static_cast<std::int64_t>(count);
    }
};
struct ByteSink {
    std::string bytes;
    void write(const void* from, std::uint64_t count) { bytes.append(static_cast<const char*>(from), count); }
};

TEST(Base64, StreamDecoding) {
    TextSource source{"Zm9vYmFyZg=="};
    ByteSink sink;
    vorn::base64DecodeStream(source, sink);
    EXPECT_EQ(sink.bytes, "foobarf");

    TextSource shortGroup{"Zm9vYg"};  // the short group is filled with zero bytes: invalid
    ByteSink partial;
    EXPECT_THROW(vorn::base64DecodeStream(shortGroup, partial), vorn::Exception);
    EXPECT_EQ(partial.bytes, "foo");
}

}  // namespace
