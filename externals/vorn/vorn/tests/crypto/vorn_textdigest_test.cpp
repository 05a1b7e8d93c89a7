#include "vorn/crypto/vorn_textdigest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vorn/base/vorn_hex.h"

using namespace vorn;

namespace {

std::string digestHex(const void* bytes, std::size_t length) {
    TextDigestContext context;
    digestInit(context);
    digestUpdate(context, bytes, length);
    std::uint8_t digest[textDigestSize];
    digestFinal(context, digest);
    return toHexLowerString(digest, textDigestSize);
}

std::string digestHex(const std::string& text) {
    return digestHex(text.data(), text.size());
}

}  // namespace

// The published vectors of the test parameter set, printed as the digest's
// bytes in order (the standard itself prints the hash as one number, most
// significant byte first: the same bytes reversed).
TEST(TextDigest, PublishedTestVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "ce85b99cc46752fffee35cab9a7b0278abb4c2d2055cff685af4912c49490f8d"},
        {"a", "d42c539e367c66e9c88a801f6649349c21871b4344c6a573f849fdce62f314dd"},
        {"abc", "f3134348c44fb1b2a277729e2285ebb5cb5e0f29c975bc753b70497c06a4d51d"},
        {"message digest", "ad4434ecb18f2c99b60cbe59ec3d2469582b65273f48de72db2fde16a4889a4d"},
        {"This is message, length=32 bytes", "b1c466d37519b82e8319819ff32595e047a28cb6f83eff1c6916a815a637fffa"},
        {"Suppose the original message has length = 50 bytes",
         "471aba57a60a770d3a76130635c1fbea4ef14de51f78b4ae57dd893b62f55208"},
        {"The quick brown fox jumps over the lazy dog",
         "77b7fa410c9ac58a25f49bca7d0468c9296529315eaca76bd1a10f376d1f4294"},
        {std::string(128, 'U'), "53a3a3ed25180cef0c1d85a074273e551c25660a87062a52d926a9e8fe5733a4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(digestHex(c.message), c.digest) << '"' << c.message << '"';
    }
}

TEST(TextDigest, OneMillionLettersInPieces) {
    TextDigestContext context;
    digestInit(context);
    const std::string piece(1000, 'a');
    for (int i = 0; i < 1000; ++i) {
        digestUpdate(context, piece.data(), piece.size());
    }
    std::uint8_t digest[textDigestSize];
    digestFinal(context, digest);
    EXPECT_EQ(toHexLowerString(digest, textDigestSize),
              "5c00ccc2734cdd3332d3d4749576e3c1a7dbaf0e7ea74e9fa602413c90a129fa");
}

TEST(TextDigest, PiecesGiveTheDigestOfTheWhole) {
    std::mt19937 random(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> data(random() % 200);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        TextDigestContext context;
        digestInit(context);
        std::size_t at = 0;
        while (at < data.size()) {
            const std::size_t piece = std::min<std::size_t>(data.size() - at, random() % 40);
            digestUpdate(context, data.data() + at, piece);
            at += piece;
        }
        std::uint8_t digest[textDigestSize];
        digestFinal(context, digest);
        ASSERT_EQ(toHexLowerString(digest, textDigestSize), digestHex(data.data(), data.size())) << data.size();
    }
}

TEST(TextDigest, TextIsEightWordsLeastSignificantByteFirst) {
    std::uint8_t digest[textDigestSize] = {};
    EXPECT_EQ(digestText(digest), String("0 0 0 0 0 0 0 0"));

    const std::string message = "This is message, length=32 bytes";
    TextDigestContext context;
    digestInit(context);
    digestUpdate(context, message.data(), message.size());
    digestFinal(context, digest);
    EXPECT_EQ(digestText(digest), String("D366C4B1 2EB81975 9F811983 E09525F3 B68CA247 1CFF3EF8 15A81669 FAFF37A6"));

    digest[0] = 0x0A;
    digest[1] = digest[2] = digest[3] = 0;
    EXPECT_EQ(digestText(digest).mid(0, 2), String("A "));
}

// A text's message is its UTF-16 units in memory order.
TEST(TextDigest, TextsAreDigestedAsUtf16Units) {
    const String text(u"abc\u00E4");
    const std::uint8_t units[] = {'a', 0, 'b', 0, 'c', 0, 0xE4, 0};
    EXPECT_EQ(digestHex(text.data(), text.length() * sizeof(char16_t)), digestHex(units, sizeof units));
}
