#pragma once
// The shared backend: Redis through hiredis, for boards that several server copies use at once.
// Each board lives under one hash tag, so a Redis Cluster keeps a board on one node and spreads
// boards over nodes:
//   {board:MODE}:order    sorted set: score = best score, member = arrival ‖ device
//   {board:MODE}:players  hash: device -> its current member of :order
//   {board:MODE}:names    hash: device -> display name
//   {board:MODE}:seq      counter of arrivals
//   {board:MODE}:raised   hash: device -> when its best was last raised (seconds), for the
//                         plausibility rule
// The member starts with 15 digits of (10^15 - 1 - arrival), so among equal scores the
// reverse order Redis lists them in (ZREVRANGE, ZREVRANK) puts the earlier arrival first: ties are
// exact, with no rounding of a composite score. A submission and its view run as one Lua script,
// atomic and in one round trip. Durability is the Redis server's own (appendfsync always for the
// same promise as the SQLite store). Scripts go by digest (EVALSHA), in full only to a Redis that
// lacks them. Given any node of a Redis Cluster, it follows the cluster's redirections to the node
// that holds each board. Each server thread has a session of its own (its own connection to each
// node), which sends the submissions of one round to a node together, pipelined.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/BoardStore.h"

struct redisContext;
struct redisReply;

namespace Tonvale::Leaderboard::Server {

class RedisStore final : public BoardStore {
public:
    // Scores are kept as doubles: beyond this they would no longer be exact.
    static constexpr std::int64_t kMaxExactScore = (std::int64_t{1} << 53) - 1;
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kCommandTimeoutMs = 2000;
    static constexpr std::int64_t kSeedBatch = 1000;
    static constexpr int kMaxRedirects = 5;

    // "HOST:PORT". Null with a reason when the address is not understood; a Redis that is not
    // answering yet is only logged, as requests fail until it does.
    static std::unique_ptr<RedisStore> Open(const std::string& address, std::string& error);
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    bool SubmitAndRead(const Submission& submission, View view, BoardView& out) override;
    bool Seed(const std::string& mode, std::int64_t players) override;
    std::int64_t Total(const std::string& mode) override;
    std::int64_t ScoreCeiling() const override { return kMaxExactScore; }
    std::unique_ptr<StoreSession> NewSession() override;

    struct ContextFree {
        void operator()(redisContext* context) const;
    };
    struct ReplyFree {
        void operator()(redisReply* reply) const;
    };
    using Context = std::unique_ptr<redisContext, ContextFree>;
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

private:
    class Link;
    class Session;

    explicit RedisStore(std::string node);
    // A link of the pool for the store's own calls, given back by the caller.
    std::unique_ptr<Link> Take();
    void Give(std::unique_ptr<Link> link);

    const std::string seed_;  // the node given on the command line
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Link>> idle_;
};

}  // namespace Tonvale::Leaderboard::Server
