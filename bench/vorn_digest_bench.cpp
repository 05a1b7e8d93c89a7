// SHA-1 and SHA-256 of a 64 MiB file through the mapped-window path, against
// OpenSSL's one-shot digest of the same bytes held in memory; AES-CBC over
// the same bytes through our interface, against OpenSSL's EVP calls.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vorn/crypto/vorn_aes.h"
#include "vorn/crypto/vorn_filehash.h"

namespace {

constexpr std::size_t fileSize = 64u << 20;

struct SampleFile {
    SampleFile() {
        path = std::filesystem::temp_directory_path() / ("vorn_digest_bench_" + std::to_string(::getpid()));
        bytes.resize(fileSize);
        std::uint32_t x = 0x12345678;
        for (auto& b : bytes) {
            x = x * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(x >> 24);
        }
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~SampleFile() { std::filesystem::remove(path); }

    std::filesystem::path path;
    std::vector<unsigned char> bytes;
};

SampleFile& sample() {
    static SampleFile file;
    return file;
}

void BM_FileHashSha1(benchmark::State& state) {
    const vorn::String path = vorn::String::fromUtf8(sample().path.string());
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::FileHash::fromFile(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

void BM_FileHashSha256(benchmark::State& state) {
    const vorn::String path = vorn::String::fromUtf8(sample().path.string());
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::FileHash::sha256FromFile(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

void openSsl(benchmark::State& state, const EVP_MD* md) {
    const auto& bytes = sample().bytes;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

void BM_OpenSslSha1(benchmark::State& state) {
    openSsl(state, EVP_sha1());
}
void BM_OpenSslSha256(benchmark::State& state) {
    openSsl(state, EVP_sha256());
}

constexpr std::uint8_t aesKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
constexpr std::uint8_t aesIv[16] = {};

// Arguments: key bits, bytes per call.
void BM_AesCbcEncrypt(benchmark::State& state) {
    const auto& bytes = sample().bytes;
    const auto chunk = static_cast<std::size_t>(state.range(1));
    std::vector<std::uint8_t> out(bytes.size());
    for (auto _ : state) {
        vorn::AesContext ctx;
        vorn::aesSetKey(ctx, aesKey, aesIv, state.range(0) == 128 ? vorn::aesKey128 : vorn::aesKey256);
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            vorn::aesEncryptCbc(ctx, bytes.data() + at, out.data() + at, chunk);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

void BM_OpenSslAesCbcEncrypt(benchmark::State& state) {
    const auto& bytes = sample().bytes;
    const auto chunk = static_cast<int>(state.range(1));
    std::vector<std::uint8_t> out(bytes.size());
    EVP_CIPHER_CTX* evp = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        EVP_EncryptInit_ex(evp, state.range(0) == 128 ? EVP_aes_128_cbc() : EVP_aes_256_cbc(), nullptr, aesKey, aesIv);
        EVP_CIPHER_CTX_set_padding(evp, 0);
        int written = 0;
        for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(chunk)) {
            EVP_EncryptUpdate(evp, out.data() + at, &written, bytes.data() + at, chunk);
        }
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(evp);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

}  // namespace

BENCHMARK(BM_FileHashSha1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslSha1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileHashSha256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslSha256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcEncrypt)
    ->Args({128, 1 << 20})
    ->Args({256, 1 << 20})
    ->Args({256, 4096})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslAesCbcEncrypt)
    ->Args({128, 1 << 20})
    ->Args({256, 1 << 20})
    ->Args({256, 4096})
    ->Unit(benchmark::kMillisecond);
