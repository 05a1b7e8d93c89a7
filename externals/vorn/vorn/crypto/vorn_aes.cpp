#include "vorn/crypto/vorn_aes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace vorn {
namespace {

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const noexcept { EVP_CIPHER_free(cipher); }
};
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};

// Fetched once: fetching by name on every call would cost more than a block.
const EVP_CIPHER* cbcCipher(std::uint8_t keyLength) noexcept {
    static const std::unique_ptr<EVP_CIPHER, CipherFree> aes128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
    static const std::unique_ptr<EVP_CIPHER, CipherFree> aes256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    return keyLength == 16 ? aes128.get() : aes256.get();
}

// One OpenSSL context per thread, set up again for each call.
EVP_CIPHER_CTX* threadContext() noexcept {
    thread_local const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    return context.get();
}

std::size_t roundedLength(std::size_t length) {
    return (length + 15) / 16 * 16;
}

// CBC through OpenSSL in pieces that its int lengths hold; false when it fails.
bool cbc(const AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length, bool encrypt) {
    const EVP_CIPHER* cipher = ctx.keyLength == 0 ? nullptr : cbcCipher(ctx.keyLength);
    EVP_CIPHER_CTX* evp = threadContext();
    if (!cipher || !evp || EVP_CipherInit_ex2(evp, cipher, ctx.key, ctx.chaining, encrypt ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(evp, 0) != 1) {
        return false;
    }
    constexpr std::size_t largestPiece = INT_MAX / 16 * 16;
    for (std::size_t done = 0; done < length;) {
        const std::size_t piece = std::min(length - done, largestPiece);
        int written = 0;
        if (EVP_CipherUpdate(evp, output + done, &written, input + done, static_cast<int>(piece)) != 1 ||
            static_cast<std::size_t>(written) != piece) {
            return false;
        }
        done += piece;
    }
    return true;
}

void run(AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length, bool encrypt) {
    const std::size_t total = roundedLength(length);
    if (total == 0) {
        return;
    }
    // The last cipher block chains the next call; when decrypting in place
    // it must be kept before the output overwrites it.
    std::uint8_t next[16];
    if (!encrypt) {
        std::memcpy(next, input + total - 16, 16);
    }
    if (!cbc(ctx, input, output, total, encrypt)) {
        std::memset(output, 0, total);
        return;
    }
    if (encrypt) {
        std::memcpy(next, output + total - 16, 16);
    }
    std::memcpy(ctx.chaining, next, 16);
}

}  // namespace

void aesSetKey(AesContext& ctx, const std::uint8_t* key, const std::uint8_t (&iv)[16], int size) noexcept {
    if (size != aesKey128 && size != aesKey256) {
        return;
    }
    ctx = AesContext{};
    ctx.keyLength = size == aesKey128 ? 16 : 32;
    std::memcpy(ctx.key, key, ctx.keyLength);
    std::memcpy(ctx.chaining, iv, sizeof ctx.chaining);
}

void aesPrepareDecrypt(AesContext&) noexcept {}

void aesEncryptCbc(AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept {
    run(ctx, input, output, length, true);
}

void aesDecryptCbc(AesContext& ctx, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept {
    run(ctx, input, output, length, false);
}

}  // namespace vorn
