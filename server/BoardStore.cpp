/*
 * Opens a score store from its address and holds the score arithmetic that needs no store: tied
 * ranks, the limit on a believable rise, and repeatable seed scores. OpenStore walks a table of
 * backends and passes the rest of the address to the one that matches. A store without a session
 * of its own gets one that forwards to the store itself.
 */
#include "server/BoardStore.h"

#include <algorithm>
#include <array>

#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace Tonvale::Leaderboard::Server {

namespace {

// Holds only a reference, so the store must outlive the session. Requests run one by one, each
// with its own ok, so a failed one does not stop the rest.
class SharedSession final : public StoreSession {
public:
    explicit SharedSession(BoardStore& store) : store_(store) {}
    void SubmitAndReadAll(std::span<StoreRequest> requests) override {
        for (StoreRequest& request : requests)
            request.ok = store_.SubmitAndRead(request.submission, request.view, request.out);
    }

private:
    BoardStore& store_;
};

struct Backend {
    std::string_view prefix;
    std::string_view bare;      // the backend's name alone
    std::string_view fallback;  // what the bare name stands for
    // A plain function pointer, so the table's lambdas cannot capture anything.
    std::unique_ptr<BoardStore> (*open)(const std::string& rest, std::string& error);
};

constexpr std::array<Backend, 2> kBackends = {{
    {"sqlite:", "sqlite", "leaderboard.db",
     [](const std::string& path, std::string& error) -> std::unique_ptr<BoardStore> {
         return SqliteStore::Open(path, error);
     }},
    {"redis://", "redis", "127.0.0.1:6379",
     [](const std::string& address, std::string& error) -> std::unique_ptr<BoardStore> {
         return RedisStore::Open(address, error);
     }},
}};

}  // namespace

std::unique_ptr<BoardStore> OpenStore(std::string_view address, std::string& error) {
    for (const Backend& backend : kBackends) {
        if (address == backend.bare) return backend.open(std::string(backend.fallback), error);
        // "sqlite:a.db" opens "a.db"; a prefix with nothing after it matches neither test and ends
        // in the error.
        if (address.starts_with(backend.prefix) && address.size() > backend.prefix.size())
            return backend.open(std::string(address.substr(backend.prefix.size())), error);
    }
    error = "unknown store address (expected sqlite:PATH or redis://HOST:PORT)";
    return nullptr;
}

std::unique_ptr<StoreSession> BoardStore::NewSession() { return std::make_unique<SharedSession>(*this); }

// Expects rows sorted by score; first is the zero-based board position of the first row,
// aboveFirst the number of players ranked above its score. With first 10, aboveFirst 8 and scores
// 50, 50, 40 the ranks are 9, 9, 13.
void RankRows(std::vector<BoardRow>& rows, std::int64_t first, std::int64_t aboveFirst) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0)
            rows[i].rank = aboveFirst + 1;
        else if (rows[i].score == rows[i - 1].score)
            rows[i].rank = rows[i - 1].rank;
        else
            rows[i].rank = first + static_cast<std::int64_t>(i) + 1;
    }
}

// Sums landings worth 100, 120, 140 and so on. Ten seconds at 2 per second is 20 landings: 2000 +
// 3800 = 5800. Negative time counts as 0.
double MostGameRise(std::int64_t seconds, double landingsPerSecond) {
    const double landings = landingsPerSecond * static_cast<double>(std::max<std::int64_t>(seconds, 0));
    return 100.0 * landings + 10.0 * landings * (landings - 1.0);
}

// A rate of 0 or less turns the check off, and a score that does not beat the best passes. By the
// sum above, a best of 1000 allows 6800 but not 6801.
bool PlausibleRise(std::int64_t best, std::int64_t score, std::int64_t seconds, double landingsPerSecond) {
    if (landingsPerSecond <= 0 || score <= best) return true;
    return static_cast<double>(score - best) <= MostGameRise(seconds, landingsPerSecond);
}

std::int64_t SeedScore(std::int64_t index) {
    // splitmix64: spread, repeatable, with some ties among a million players.
    std::uint64_t z = static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Unsigned arithmetic wraps on overflow and keeps the remainder between 0 and 999999.
    return static_cast<std::int64_t>(z % 1000000);
}

}  // namespace Tonvale::Leaderboard::Server
