#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

// The AES cipher state for CBC over several calls: the expanded key and the
// chaining value (the initialisation vector, then the last cipher block).
struct AesContext {
    std::uint16_t rounds = 0;
    std::uint16_t keyWords = 0;
    std::uint32_t roundKeys[120] = {};
    std::uint8_t chaining[16] = {};
};

enum AesKeySize : int { aesKey128 = 0, aesKey256 = 1 };

// Expands a 16-byte (aesKey128) or 32-byte (aesKey256) key and keeps iv as
// the chaining value; any other size leaves the context untouched.
void aesSetKey(AesContext& context, const std::uint8_t* key, const std::uint8_t (&iv)[16], int size) noexcept;
// Turns the key schedule into that of the equivalent inverse cipher; call it
// once before decrypting. The context no longer encrypts afterwards.
void aesPrepareDecrypt(AesContext& context) noexcept;
// CBC over whole 16-byte blocks: a length that is not a multiple of 16 is
// rounded up, so buffers must hold the rounded length. input and output may
// be the same buffer. The chaining value carries over to the next call.
void aesEncryptCbc(AesContext& context, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept;
void aesDecryptCbc(AesContext& context, const std::uint8_t* input, std::uint8_t* output, std::size_t length) noexcept;

}  // namespace vorn
