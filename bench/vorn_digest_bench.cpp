// SHA-1 and SHA-256 of a 64 MiB file through the mapped-window path, against
// OpenSSL's one-shot digest of the same bytes held in memory.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK(BM_FileHashSha1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslSha1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileHashSha256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslSha256)->Unit(benchmark::kMillisecond);
