#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

// The AES cipher state for CBC over several calls: the key and the chaining
// value (the initialisation vector, then the last cipher block). The cipher
// itself is OpenSSL's, which uses the processor's AES instructions and no
// key-dependent table lookups.
struct AesContext {
    std::uint8_t key[32] = {};
    // 16 or 32; 0 until a key is set.
    std::uint8_t keyLength = 0;
    std::uint8_t chaining[16] = {};
};

enum AesKeySize : int { aesKey128 = 0, aesKey256 = 1 };

// Keeps a 16-byte (aesKey128) or 32-byte (aesKey256) key and iv as the
// chaining value; any other size leaves the context untouched.
void aesSetKey(AesContext& context, const std::uint8_t* key, const std::uint8_t (&iv)[16], int size) noexcept;
// Called once before decrypting. OpenSSL keeps the schedules of both
// directions, so nothing changes and the context still encrypts afterwards.
void aesPrepareDecrypt(AesContext& context) noexcept;
// CBC over whole 16-byte blocks: a length that is not a multiple of 16 is
// rounded up, so buffers must hold the rounded length. input and output may
// be the same buffer. The chaining value carries over to the next call.
// Without a key, or when OpenSSL fails, the output is zeros and the chaining
// value stays: plain text never comes out as cipher text.
void aesEncryptCbc(AesContext& context, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept;
void aesDecryptCbc(AesContext& context, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept;

}  // namespace vorn
