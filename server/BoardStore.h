#pragma once
// The storage behind the leaderboard server. One board per mode; each device has one row on it:
// its best total score and its display name. Rank 1 is the best; equal scores share a rank and
// the one that reached the score first is listed first. Backends are interchangeable, so the
// server itself keeps no state and several copies can share one store.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tonvale::Leaderboard::Server {

inline constexpr int kTopRows = 10;           // rows of "topcore"
inline constexpr int kRangeRowsEachSide = 5;  // rows above and below the player in "rangecore"

enum class View { Top, Range, User };

struct BoardRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
};

struct Submission {
    std::string mode;
    std::string device;
    std::string name;  // already trimmed and checked
    std::int64_t score = 0;
    std::int64_t at = 0;              // when it came, whole seconds of the server's wall clock
    double maxLandingsPerSecond = 0;  // the plausibility rule's pace (see MostGameRise); 0 = off
};

struct BoardView {
    bool implausible = false;  // the best would rise faster than the game scores: nothing stored or read
    BoardRow user;
    std::int64_t total = 0;
    bool hasList = false;  // "usercore" answers without a list
    std::vector<BoardRow> list;
};

// One submission for a store session, answered in place.
struct StoreRequest {
    Submission submission;
    View view = View::Top;
    BoardView out;
    bool ok = false;  // false: a storage failure, nothing acknowledged
};

// One thread's own handle on a store: its own connections, used by that thread alone, so no
// request waits for another's connection. Writes stay one at a time, as the store orders them.
class StoreSession {
public:
    virtual ~StoreSession() = default;
    // BoardStore::SubmitAndRead for each request, in order; a store over a network sends them
    // together.
    virtual void SubmitAndReadAll(std::span<StoreRequest> requests) = 0;
};

class BoardStore {
public:
    virtual ~BoardStore() = default;
    // Raises the device's best to the score when higher (never lowers it), stores the name and
    // reads the view, all before returning: a true return means the submission is durable.
    // False on a storage failure. A rise above MostGameRise since the submission that last raised
    // the device's best is refused: true with out.implausible, and nothing stored.
    virtual bool SubmitAndRead(const Submission& submission, View view, BoardView& out) = 0;
    // Adds players synthetic players ("seed-N") with scores from a fixed sequence.
    virtual bool Seed(const std::string& mode, std::int64_t players) = 0;
    // Number of players on the board, or -1 on a storage failure.
    virtual std::int64_t Total(const std::string& mode) = 0;
    // The highest score the backend keeps exactly.
    virtual std::int64_t ScoreCeiling() const { return INT64_MAX; }
    // A session for one thread, which must end before the store does. This one goes through
    // SubmitAndRead.
    virtual std::unique_ptr<StoreSession> NewSession();
};

// "sqlite:PATH" or "redis://HOST:PORT"; the bare names "sqlite" and "redis" take the default file
// and the local Redis. Null with a reason in error when the address is not understood or fails
// to open.
std::unique_ptr<BoardStore> OpenStore(std::string_view address, std::string& error);

// Ranks rows that follow each other in the listed order, the first at place first (0: the top),
// given how many players are better than the first row: equal scores share the rank of the first
// of them, and any other row is preceded only by better ones.
void RankRows(std::vector<BoardRow>& rows, std::int64_t first, std::int64_t aboveFirst);

// The most a run of the game adds to a total in `seconds` at `landingsPerSecond`: n landings,
// all perfect with the combo never broken, the k-th worth 100 + 20 (k - 1): 100 n + 10 n (n - 1).
// Several shorter runs add less than one long one, so this bounds any play in that time.
double MostGameRise(std::int64_t seconds, double landingsPerSecond);
// Whether a best may rise from `best` to `score` `seconds` after it was last raised.
bool PlausibleRise(std::int64_t best, std::int64_t score, std::int64_t seconds, double landingsPerSecond);

// Scores of seeded players: the same sequence for every backend and run.
std::int64_t SeedScore(std::int64_t index);

}  // namespace Tonvale::Leaderboard::Server
