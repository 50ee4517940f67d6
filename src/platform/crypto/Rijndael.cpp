/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes in any pairing,
 * with CBC chaining and PKCS#7 padding on top. The look-up tables are computed at compile time,
 * which reduces a round to table reads and XORs. The constructor expands the key into two
 * schedules, one for encryption and one transformed for decryption. EncryptBlock and DecryptBlock
 * then choose the code for the block length and leave the object unchanged. The CBC functions
 * check sizes, build a cipher for the call, chain the blocks and add or strip the padding.
 */
#include "platform/crypto/Rijndael.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace Engine::Crypto {

namespace {

// GF(2^8) arithmetic with the Rijndael polynomial x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t XTime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

// Shift-and-add multiplication with XOR as the addition: a doubles once per bit of b and is added
// where that bit is set. Mul(0x80, 3) is 0x80 ^ 0x1B = 0x9B.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

// Moves each byte of a packed column down one row, the bottom one wrapping to the top.
constexpr uint32_t Ror8(uint32_t v) { return (v >> 8) | (v << 24); }

struct Tables {
    uint8_t sbox[256];
    uint8_t inv[256];
    uint32_t te[4][256];      // SubBytes + MixColumns of one byte in row r, columns packed big-endian
    uint32_t td[4][256];      // InvSubBytes + InvMixColumns
    uint32_t mixInv[4][256];  // InvMixColumns alone, for the equivalent decryption key schedule
};

constexpr Tables MakeTables() {
    Tables t{};
    // Powers of the generator 3 and their logarithms give each inverse in one step: a search
    // for it would take millions of constant-evaluation steps, past clang's default limit.
    uint8_t power[255] = {};
    // Zero has no logarithm; its entry stays 0 and must not be used, which is why the S-box loop
    // treats x == 0 separately.
    uint8_t logOf[256] = {};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        logOf[p] = static_cast<uint8_t>(i);
        // Stepping by 3 reaches each of the 255 non-zero values once before repeating, so both
        // arrays are filled completely.
        p = static_cast<uint8_t>(p ^ XTime(p));  // p * 3
    }
    // S-box: multiplicative inverse followed by the affine map.
    for (int x = 0; x < 256; ++x) {
        // The modulo matters for x == 1: its logarithm is 0, and 255 would lie past the end of
        // power. It becomes 0, giving 1 as its own inverse.
        const uint8_t invx = x == 0 ? 0 : power[(255 - logOf[x]) % 255];
        uint8_t s = invx;
        uint8_t r = invx;
        // XORs the inverse with its own rotations by 1 to 4 bits, r moving one bit further each
        // time.
        for (int k = 0; k < 4; ++k) {
            r = static_cast<uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        s ^= 0x63;
        t.sbox[x] = s;
        // The S-box maps no two inputs to the same byte, so this fills every entry of inv. x = 0
        // gives s = 0x63, hence inv[0x63] = 0.
        t.inv[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = t.sbox[x];
        // What a row 0 byte adds to its column, with factors 2, 1, 1, 3 from the top row down. For
        // x = 0, s is 0x63 and the entry is 0xC66363A5.
        const uint32_t e = (uint32_t{Mul(s, 2)} << 24) | (uint32_t{s} << 16) | (uint32_t{s} << 8) | Mul(s, 3);
        const uint8_t i = t.inv[x];
        const uint32_t d = (uint32_t{Mul(i, 14)} << 24) | (uint32_t{Mul(i, 9)} << 16) | (uint32_t{Mul(i, 13)} << 8) |
                           Mul(i, 11);
        const auto b = static_cast<uint8_t>(x);
        // Same factors as d, but applied to x itself with no inverse S-box, because round keys
        // need only the column mixing.
        const uint32_t m = (uint32_t{Mul(b, 14)} << 24) | (uint32_t{Mul(b, 9)} << 16) | (uint32_t{Mul(b, 13)} << 8) |
                           Mul(b, 11);
        t.te[0][x] = e;
        t.td[0][x] = d;
        t.mixInv[0][x] = m;
        // The mixing matrix repeats its first column shifted down one row at a time, so the other
        // rows' tables are rotations: te[1][0] is 0xA5C66363.
        for (int r = 1; r < 4; ++r) {
            t.te[r][x] = Ror8(t.te[r - 1][x]);
            t.td[r][x] = Ror8(t.td[r - 1][x]);
            t.mixInv[r][x] = Ror8(t.mixInv[r - 1][x]);
        }
    }
    return t;
}

constexpr Tables kT = MakeTables();

// Row 0 is the top byte of a column word. Load, Store and the tables all rely on this order.
constexpr uint8_t B0(uint32_t w) { return static_cast<uint8_t>(w >> 24); }
constexpr uint8_t B1(uint32_t w) { return static_cast<uint8_t>(w >> 16); }
constexpr uint8_t B2(uint32_t w) { return static_cast<uint8_t>(w >> 8); }
constexpr uint8_t B3(uint32_t w) { return static_cast<uint8_t>(w); }

uint32_t SubWord(uint32_t w) {
    return (uint32_t{kT.sbox[B0(w)]} << 24) | (uint32_t{kT.sbox[B1(w)]} << 16) | (uint32_t{kT.sbox[B2(w)]} << 8) |
           kT.sbox[B3(w)];
}

uint32_t Load(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Store(uint32_t w, uint8_t* p) {
    p[0] = B0(w);
    p[1] = B1(w);
    p[2] = B2(w);
    p[3] = B3(w);
}

// ShiftRows offsets of rows 1..3 per block length: 0/1/2/3 for 4 and 6 words, 0/1/3/4 for 8.
template <int NB>
struct Shifts {
    static constexpr int c1 = 1;
    static constexpr int c2 = NB == 8 ? 3 : 2;
    static constexpr int c3 = NB == 8 ? 4 : 3;
};

// The block length is a template argument and the columns are expanded with an index pack, so
// every shifted index is a constant and the state stays in registers at any optimisation level;
// each round is then four table look-ups per column.
template <int NB, int C1, int C2, int C3, size_t... J>
[[gnu::always_inline]] inline void EncryptRound(const uint32_t* s, uint32_t* t, const uint32_t* rk,
                                                std::index_sequence<J...>) {
    ((t[J] = kT.te[0][B0(s[J])] ^ kT.te[1][B1(s[(J + C1) % NB])] ^ kT.te[2][B2(s[(J + C2) % NB])] ^
             kT.te[3][B3(s[(J + C3) % NB])] ^ rk[J]),
     ...);
}

// The final round has no MixColumns, so it reads plain S-box bytes instead of the te tables and
// stores straight to the output.
template <int NB, int C1, int C2, int C3, size_t... J>
[[gnu::always_inline]] inline void EncryptLast(const uint32_t* s, uint8_t* out, const uint32_t* rk,
                                               std::index_sequence<J...>) {
    (Store(((uint32_t{kT.sbox[B0(s[J])]} << 24) | (uint32_t{kT.sbox[B1(s[(J + C1) % NB])]} << 16) |
            (uint32_t{kT.sbox[B2(s[(J + C2) % NB])]} << 8) | kT.sbox[B3(s[(J + C3) % NB])]) ^
               rk[J],
           out + 4 * J),
     ...);
}

template <int NB>
void EncryptWords(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out) {
    using S = Shifts<NB>;
    constexpr auto cols = std::make_index_sequence<NB>{};
    uint32_t s[NB];
    uint32_t t[NB];
    // The whole block is read into s before anything is written, so in and out may be the same
    // buffer. EncryptCbcPkcs7 depends on this.
    for (int j = 0; j < NB; ++j) s[j] = Load(in + 4 * j) ^ rk[j];
    // Two rounds per pass, ping-ponging between s and t; rounds is always even (10, 12 or 14).
    for (int r = 1; r + 1 < rounds; r += 2) {
        EncryptRound<NB, S::c1, S::c2, S::c3>(s, t, rk + NB * r, cols);
        EncryptRound<NB, S::c1, S::c2, S::c3>(t, s, rk + NB * (r + 1), cols);
    }
    // With 10 rounds the loop covers rounds 1 to 8, this line does round 9 and EncryptLast round
    // 10. The even count is what leaves the state in s here.
    EncryptRound<NB, S::c1, S::c2, S::c3>(s, t, rk + NB * (rounds - 1), cols);
    EncryptLast<NB, S::c1, S::c2, S::c3>(t, out, rk + NB * rounds, cols);
}

// Inverse ShiftRows moves row r right by Cr, so column j takes row r from column j - Cr.
template <int NB, int C1, int C2, int C3, size_t... J>
[[gnu::always_inline]] inline void DecryptRound(const uint32_t* s, uint32_t* t, const uint32_t* rk,
                                                std::index_sequence<J...>) {
    ((t[J] = kT.td[0][B0(s[J])] ^ kT.td[1][B1(s[(J + NB - C1) % NB])] ^ kT.td[2][B2(s[(J + NB - C2) % NB])] ^
             kT.td[3][B3(s[(J + NB - C3) % NB])] ^ rk[J]),
     ...);
}

// NB is added before subtracting because J is unsigned. Column 0 minus 1 must become NB - 1, and a
// wrapped value taken modulo 6 would pick the wrong column.
template <int NB, int C1, int C2, int C3, size_t... J>
[[gnu::always_inline]] inline void DecryptLast(const uint32_t* s, uint8_t* out, const uint32_t* rk,
                                               std::index_sequence<J...>) {
    (Store(((uint32_t{kT.inv[B0(s[J])]} << 24) | (uint32_t{kT.inv[B1(s[(J + NB - C1) % NB])]} << 16) |
            (uint32_t{kT.inv[B2(s[(J + NB - C2) % NB])]} << 8) | kT.inv[B3(s[(J + NB - C3) % NB])]) ^
               rk[J],
           out + 4 * J),
     ...);
}

// Runs the same sequence as EncryptWords, which works only because rk is the transformed schedule
// from the constructor. The encryption keys in reverse order alone would not undo the rounds.
template <int NB>
void DecryptWords(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out) {
    using S = Shifts<NB>;
    constexpr auto cols = std::make_index_sequence<NB>{};
    uint32_t s[NB];
    uint32_t t[NB];
    for (int j = 0; j < NB; ++j) s[j] = Load(in + 4 * j) ^ rk[j];
    for (int r = 1; r + 1 < rounds; r += 2) {
        DecryptRound<NB, S::c1, S::c2, S::c3>(s, t, rk + NB * r, cols);
        DecryptRound<NB, S::c1, S::c2, S::c3>(t, s, rk + NB * (r + 1), cols);
    }
    DecryptRound<NB, S::c1, S::c2, S::c3>(s, t, rk + NB * (rounds - 1), cols);
    DecryptLast<NB, S::c1, S::c2, S::c3>(t, out, rk + NB * rounds, cols);
}

// Uses mixInv rather than td, since td would also put the key bytes through the inverse S-box.
uint32_t InvMixColumn(uint32_t w) {
    return kT.mixInv[0][B0(w)] ^ kT.mixInv[1][B1(w)] ^ kT.mixInv[2][B2(w)] ^ kT.mixInv[3][B3(w)];
}

}  // namespace

bool Rijndael::IsValidSize(size_t keyBytes, size_t blockBytes) {
    const auto ok = [](size_t n) { return n == 16 || n == 24 || n == 32; };
    return ok(keyBytes) && ok(blockBytes);
}

Rijndael::Rijndael(std::span<const uint8_t> key, size_t blockBytes) {
    assert(IsValidSize(key.size(), blockBytes) && "Rijndael: key and block must be 16, 24 or 32 bytes");
    // Where asserts are compiled out, bad sizes end here without a key schedule. Callers that
    // cannot vouch for their sizes should ask IsValidSize first, as both CBC functions do.
    if (!IsValidSize(key.size(), blockBytes)) return;
    valid_ = true;
    nb_ = static_cast<int>(blockBytes / 4);
    const int nk = static_cast<int>(key.size() / 4);
    // The longer of key and block decides the rounds. A 16-byte key with a 32-byte block gives 8 +
    // 6 = 14 rounds and 8 * 15 = 120 schedule words, the largest total; 16 and 16 give 10 rounds
    // and 44 words.
    rounds_ = (nk > nb_ ? nk : nb_) + 6;
    const int total = nb_ * (rounds_ + 1);

    // The schedule begins with the key itself; later words build on the one just before and the
    // one nk places back.
    for (int i = 0; i < nk; ++i) encKeys_[static_cast<size_t>(i)] = Load(key.data() + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t w = encKeys_[static_cast<size_t>(i - 1)];
        if (i % nk == 0) {
            // Rotates the word left by one byte, substitutes its bytes and XORs the round constant
            // into the top byte.
            w = SubWord((w << 8) | (w >> 24)) ^ (uint32_t{rcon} << 24);
            // Doubling in the field keeps the constant going past 0x80, to 0x1B. A 16-byte key
            // with a 32-byte block needs 29 of them, so a short fixed list would not do.
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Only 32-byte keys get this extra substitution, halfway through each group of 8
            // words.
            w = SubWord(w);
        }
        encKeys_[static_cast<size_t>(i)] = encKeys_[static_cast<size_t>(i - nk)] ^ w;
    }

    // Equivalent inverse cipher: round keys in reverse order, InvMixColumns on the inner ones.
    for (int r = 0; r <= rounds_; ++r) {
        for (int j = 0; j < nb_; ++j) {
            const uint32_t w = encKeys_[static_cast<size_t>((rounds_ - r) * nb_ + j)];
            // The first and last keys stay as they are, because the opening XOR comes before any
            // column mixing and the last round has none. The inner ones are mixed since
            // DecryptRound adds its key after InvMixColumns.
            decKeys_[static_cast<size_t>(r * nb_ + j)] = (r == 0 || r == rounds_) ? w : InvMixColumn(w);
        }
    }
}

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    switch (nb_) {
        case 4: EncryptWords<4>(encKeys_.data(), rounds_, in, out); break;
        case 6: EncryptWords<6>(encKeys_.data(), rounds_, in, out); break;
        default: EncryptWords<8>(encKeys_.data(), rounds_, in, out); break;
    }
    if (!valid_) std::memset(out, 0, BlockBytes());
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    switch (nb_) {
        case 4: DecryptWords<4>(decKeys_.data(), rounds_, in, out); break;
        case 6: DecryptWords<6>(decKeys_.data(), rounds_, in, out); break;
        default: DecryptWords<8>(decKeys_.data(), rounds_, in, out); break;
    }
    if (!valid_) std::memset(out, 0, BlockBytes());
}

std::vector<uint8_t> EncryptCbcPkcs7(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                     std::span<const uint8_t> plain, size_t blockBytes) {
    // A successful result holds at least one block, even for empty plain text, so an empty vector
    // can only mean wrong sizes.
    if (!Rijndael::IsValidSize(key.size(), blockBytes) || iv.size() != blockBytes) return {};
    const Rijndael cipher(key, blockBytes);
    const size_t pad = blockBytes - plain.size() % blockBytes;  // 1..blockBytes: a full block when aligned
    std::vector<uint8_t> out(plain.size() + pad);
    if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());
    // Each padding byte holds the padding length: 20 bytes with 16-byte blocks get twelve bytes of
    // value 12, 32 in all.
    std::memset(out.data() + plain.size(), static_cast<int>(pad), pad);

    const uint8_t* chain = iv.data();
    for (size_t off = 0; off < out.size(); off += blockBytes) {
        uint8_t* block = out.data() + off;
        for (size_t i = 0; i < blockBytes; ++i) block[i] ^= chain[i];
        cipher.EncryptBlock(block, block);
        // The next block is mixed with the ciphertext just written. The pointer stays valid
        // because out is not resized in the loop.
        chain = block;
    }
    return out;
}

std::optional<std::vector<uint8_t>> DecryptCbcPkcs7(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                    std::span<const uint8_t> cipher, size_t blockBytes) {
    if (!Rijndael::IsValidSize(key.size(), blockBytes) || iv.size() != blockBytes) return std::nullopt;
    // Padding always adds at least one byte, so an empty input cannot come from EncryptCbcPkcs7.
    if (cipher.empty() || cipher.size() % blockBytes != 0) return std::nullopt;
    const Rijndael rijndael(key, blockBytes);
    std::vector<uint8_t> out(cipher.size());
    const uint8_t* chain = iv.data();
    for (size_t off = 0; off < cipher.size(); off += blockBytes) {
        rijndael.DecryptBlock(cipher.data() + off, out.data() + off);
        for (size_t i = 0; i < blockBytes; ++i) out[off + i] ^= chain[i];
        // Decryption writes to a separate buffer, so the previous ciphertext block is still intact
        // when the next one needs it.
        chain = cipher.data() + off;
    }
    const uint8_t pad = out.back();
    // Must come before the loop below: a value above blockBytes could make out.size() - pad wrap
    // around.
    if (pad == 0 || pad > blockBytes) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i) {
        if (out[i] != pad) return std::nullopt;
    }
    // Padding that fills the only block leaves an empty vector, a valid result distinct from
    // nullopt.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Engine::Crypto
