#include "server/BoardStore.h"

#include "server/SqliteStore.h"

namespace Tonvale::Leaderboard::Server {

std::unique_ptr<BoardStore> OpenStore(std::string_view address, std::string& error) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (address.starts_with(kSqlite) && address.size() > kSqlite.size()) {
        return SqliteStore::Open(std::string(address.substr(kSqlite.size())), error);
    }
    error = "unknown store address (expected sqlite:PATH)";
    return nullptr;
}

std::int64_t SeedScore(std::int64_t index) {
    // splitmix64: spread, repeatable, with some ties among a million players.
    std::uint64_t z = static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::int64_t>(z % 1000000);
}

}  // namespace Tonvale::Leaderboard::Server
