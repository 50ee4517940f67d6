// Rijndael-256 (32-byte block, 32-byte key) CBC throughput: ours beside libmcrypt's "rijndael-256".
#include <benchmark/benchmark.h>
#include <mcrypt.h>

#include <random>
#include <string>
#include <vector>

#include "platform/crypto/Rijndael.h"

using Engine::Crypto::Rijndael;

namespace {

// 2,048 whole blocks of 32 bytes, so the bare CBC loops need no padding.
constexpr size_t kBytes = 64 * 1024;

// The fixed seeds give each benchmark the same key, IV and data, so the figures for both libraries
// rest on equal input.
std::vector<uint8_t> Random(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// The CBC chain alone, in place, as mcrypt_generic does it: no padding, no allocation.
void OursCbcEncrypt(const Rijndael& cipher, uint8_t* chain, uint8_t* data, size_t size) {
    // The size must be a multiple of 32, or the last block would run past the end of the data.
    for (size_t off = 0; off < size; off += 32) {
        uint8_t* block = data + off;
        for (size_t i = 0; i < 32; ++i) block[i] ^= chain[i];
        cipher.EncryptBlock(block, block);
        // The ciphertext just written is the next block's chain value. Only the local pointer
        // moves, so the caller's IV stays unchanged and each call starts from it again.
        chain = block;
    }
}

void BM_OursCbcEncrypt(benchmark::State& state) {
    const auto key = Random(32, 1);
    auto iv = Random(32, 2);
    auto data = Random(kBytes, 3);
    const Rijndael cipher(key, 32);
    for (auto _ : state) {
        // Works in place, so each iteration encrypts the output of the one before.
        OursCbcEncrypt(cipher, iv.data(), data.data(), data.size());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

void BM_OursCbcDecrypt(benchmark::State& state) {
    const auto key = Random(32, 1);
    const auto iv = Random(32, 2);
    const auto data = Random(kBytes, 3);
    std::vector<uint8_t> out(kBytes);
    const Rijndael cipher(key, 32);
    for (auto _ : state) {
        const uint8_t* chain = iv.data();
        for (size_t off = 0; off < kBytes; off += 32) {
            cipher.DecryptBlock(data.data() + off, out.data() + off);
            // CBC decryption needs the previous ciphertext block after that block has been
            // decrypted. Writing to a separate buffer keeps it intact; in place, it would already
            // be plaintext here.
            for (size_t i = 0; i < 32; ++i) out[off + i] ^= chain[i];
            chain = data.data() + off;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

// The whole content-cipher call: padding and the output buffer included.
void BM_OursEncryptCbcPkcs7(benchmark::State& state) {
    const auto key = Random(32, 1);
    const auto iv = Random(32, 2);
    const auto data = Random(kBytes, 3);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Crypto::EncryptCbcPkcs7(key, iv, data));
    // Counts input bytes only. PKCS#7 adds a full block to input that is already a multiple of 32,
    // so 65,536 bytes become 65,568.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

void BM_McryptCbc(benchmark::State& state, bool decrypt) {
    auto key = Random(32, 1);
    auto iv = Random(32, 2);
    auto data = Random(kBytes, 3);
    // The library takes non-const char pointers, hence named, writable strings instead of
    // literals.
    std::string algorithm = MCRYPT_RIJNDAEL_256;
    std::string mode = "cbc";
    MCRYPT td = mcrypt_module_open(algorithm.data(), nullptr, mode.data(), nullptr);
    // The failed-open test comes first, so the short circuit keeps an invalid handle out of the
    // init call, which reports errors as negative values.
    if (td == MCRYPT_FAILED || mcrypt_generic_init(td, key.data(), 32, iv.data()) < 0) {
        state.SkipWithError("libmcrypt rijndael-256 unavailable");
        return;
    }
    // The handle keeps the chain value between calls, so each iteration carries on the chain of
    // the last, while our loops restart from the IV. The work per block is the same.
    for (auto _ : state) {
        if (decrypt) {
            mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        } else {
            mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        }
        benchmark::DoNotOptimize(data.data());
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

void BM_McryptCbcEncrypt(benchmark::State& state) { BM_McryptCbc(state, false); }
void BM_McryptCbcDecrypt(benchmark::State& state) { BM_McryptCbc(state, true); }

}  // namespace

// Registered in pairs, so each of our figures prints next to its libmcrypt counterpart.
BENCHMARK(BM_OursCbcEncrypt);
BENCHMARK(BM_McryptCbcEncrypt);
BENCHMARK(BM_OursCbcDecrypt);
BENCHMARK(BM_McryptCbcDecrypt);
BENCHMARK(BM_OursEncryptCbcPkcs7);
