#include "server/RedisStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include <sys/time.h>

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace Tonvale::Leaderboard::Server {

namespace {

// KEYS: order, players, names, seq, raised. ARGV: device, name, score, rows to list (0: none),
// first row (-1: around the player), now (seconds), landings per second of the plausibility
// rule (0: off). Answers {score, players above, total, first row's place, players above the
// first row, name, score, name, score, ...}, or -1 for a rise faster than the game scores (nothing
// written). A new arrival's number is the one write that can come before a failing one; it only
// leaves a gap in the numbers.
constexpr const char* kSubmitScript = R"(
local order, players, names, seq, raised = KEYS[1], KEYS[2], KEYS[3], KEYS[4], KEYS[5]
local device, name, score = ARGV[1], ARGV[2], ARGV[3]
local now, pace = tonumber(ARGV[6]), tonumber(ARGV[7])
-- Every key is read before anything is written: a key of the wrong type fails the script
-- while it has changed nothing (Redis does not roll a script back). When each best was raised is
-- read only where a best is raised, so a read pays nothing for it.
local stored = redis.call('HGET', names, device)
local member = redis.call('HGET', players, device)
local best = member and redis.call('ZSCORE', order, member)
if not best or tonumber(score) > tonumber(best) then
  local since = redis.call('HGET', raised, device)
  if best and since and pace > 0 then
    local n = pace * math.max(0, now - tonumber(since))
    if tonumber(score) - tonumber(best) > 100 * n + 10 * n * (n - 1) then return -1 end
  end
  redis.call('HSET', raised, device, now)
  if member then redis.call('ZREM', order, member) end
  member = string.format('%015d', 999999999999999 - redis.call('INCR', seq)) .. device
  redis.call('ZADD', order, score, member)
  redis.call('HSET', players, device, member)
  best = score
end
if stored ~= name then redis.call('HSET', names, device, name) end
local answer = {best, redis.call('ZCOUNT', order, '(' .. best, '+inf'), redis.call('ZCARD', order)}
local count, first = tonumber(ARGV[4]), tonumber(ARGV[5])
if count == 0 then return answer end
if first < 0 then first = math.max(0, redis.call('ZREVRANK', order, member) - (count - 1) / 2) end
local rows = redis.call('ZREVRANGE', order, first, first + count - 1, 'WITHSCORES')
answer[4] = first
answer[5] = 0
if first > 0 and #rows > 0 then answer[5] = redis.call('ZCOUNT', order, '(' .. rows[2], '+inf') end
if #rows == 0 then return answer end
local devices = {}
for i = 1, #rows, 2 do devices[#devices + 1] = string.sub(rows[i], 16) end
local listed = redis.call('HMGET', names, unpack(devices))
for i = 1, #devices do
  answer[#answer + 1] = listed[i] or ''
  answer[#answer + 1] = rows[2 * i]
end
return answer
)";

// KEYS as above. ARGV: device, name, score for each player; players already there are left alone.
constexpr const char* kSeedScript = R"(
local players = #ARGV / 3
local first = redis.call('INCRBY', KEYS[4], players) - players
local added = 0
for i = 0, players - 1 do
  local device = ARGV[3 * i + 1]
  local member = string.format('%015d', 999999999999999 - (first + i + 1)) .. device
  if redis.call('HSETNX', KEYS[2], device, member) == 1 then
    redis.call('ZADD', KEYS[1], ARGV[3 * i + 3], member)
    redis.call('HSET', KEYS[3], device, ARGV[3 * i + 2])
    added = added + 1
  end
end
return added
)";

std::string Sha1Hex(std::string_view text) {
    std::array<std::uint8_t, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return Engine::Crypto::ToHex(digest);
}

std::vector<std::string> BoardKeys(const std::string& mode) {
    const std::string tag = "{board:" + mode + "}";
    return {tag + ":order", tag + ":players", tag + ":names", tag + ":seq", tag + ":raised"};
}

struct Script {
    const char* body;
    std::string sha;  // scripts are sent by digest, and in full only when Redis lacks them
};

const Script& SubmitScript() {
    static const Script script{kSubmitScript, Sha1Hex(kSubmitScript)};
    return script;
}

const Script& SeedScript() {
    static const Script script{kSeedScript, Sha1Hex(kSeedScript)};
    return script;
}

bool SplitNode(std::string_view node, std::string& host, int& port) {
    const size_t colon = node.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    auto [stop, ec] = std::from_chars(node.data() + colon + 1, node.data() + node.size(), port);
    if (ec != std::errc() || stop != node.data() + node.size() || port <= 0 || port > 65535) return false;
    host = std::string(node.substr(0, colon));
    return true;
}

std::string_view ErrorText(const redisReply* reply) {
    return reply && reply->type == REDIS_REPLY_ERROR ? std::string_view(reply->str, reply->len) : std::string_view();
}

// "MOVED <slot> <host>:<port>" or "ASK ...": the node to ask; an empty host is the answering one's.
std::string RedirectNode(std::string_view error, const std::string& from) {
    const size_t space = error.rfind(' ');
    std::string node(error.substr(space + 1));
    if (node.starts_with(':')) node = from.substr(0, from.rfind(':')) + node;
    return node;
}

bool ReadInt(const redisReply* reply, std::int64_t& value) {
    if (reply->type == REDIS_REPLY_INTEGER) {
        value = reply->integer;
        return true;
    }
    if (reply->type != REDIS_REPLY_STRING) return false;
    const char* end = reply->str + reply->len;
    auto [stop, ec] = std::from_chars(reply->str, end, value);
    return ec == std::errc() && stop == end;
}

std::string Text(const redisReply* reply) {
    return reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : std::string();
}

bool ReadView(const redisReply& reply, const std::string& name, View view, BoardView& out) {
    constexpr size_t kHead = 5;
    out = BoardView{};
    if (reply.type != REDIS_REPLY_ARRAY || reply.elements < 3) return false;
    std::int64_t above = 0;
    if (!ReadInt(reply.element[0], out.user.score) || !ReadInt(reply.element[1], above) ||
        !ReadInt(reply.element[2], out.total))
        return false;
    out.user.rank = above + 1;
    out.user.name = name;
    if (view == View::User) return true;
    std::int64_t first = 0;
    std::int64_t aboveFirst = 0;
    if (reply.elements < kHead || (reply.elements - kHead) % 2 != 0 || !ReadInt(reply.element[3], first) ||
        !ReadInt(reply.element[4], aboveFirst))
        return false;
    out.hasList = true;
    for (size_t i = kHead; i < reply.elements; i += 2) {
        BoardRow row{0, Text(reply.element[i]), 0};
        if (!ReadInt(reply.element[i + 1], row.score)) return false;
        out.list.push_back(std::move(row));
    }
    RankRows(out.list, first, aboveFirst);
    return true;
}

}  // namespace

void RedisStore::ContextFree::operator()(redisContext* context) const { redisFree(context); }
void RedisStore::ReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }

// Connections to the nodes (one each) and where the boards are: one caller at a time.
class RedisStore::Link {
public:
    explicit Link(std::string seed) : seed_(std::move(seed)) {}

    // Runs the command on the connection to the node (after ASKING when asking); a connection
    // that broke is dropped and the command tried once more on a fresh one (every command here
    // may run twice). Null when the node cannot be reached, logged; an error answer is returned.
    Reply Exchange(const std::string& node, const std::vector<std::string>& words, bool asking = false) {
        const std::string where = " (Redis at " + node + ")";
        for (bool fresh : {false, true}) {
            redisContext* context = Ready(node, fresh);
            if (context == nullptr) {
                if (!fresh) continue;
                return nullptr;
            }
            Reply reply = asking ? RunOn(context, {"ASKING"}) : nullptr;
            if (!asking || (reply && !context->err)) reply = RunOn(context, words);
            if (!reply || context->err) {
                std::string error = context->errstr;
                contexts_.erase(node);
                // The connection died with an earlier Redis: try once on a new one.
                if (!fresh) continue;
                Engine::Debug::LogError("Leaderboard store connection failed: " + error.append(where));
                return nullptr;
            }
            return reply;
        }
        return nullptr;
    }

    // The command on the node that holds the board: a cluster's MOVED and ASK answers are
    // followed (MOVED is remembered for the board), and a script Redis lacks is sent in full.
    Reply OnBoard(const std::string& mode, std::vector<std::string> words, const char* scriptBody = nullptr) {
        std::string node = NodeOf(mode);
        bool asking = false;
        Reply reply;
        for (int hop = 0; hop <= kMaxRedirects; ++hop) {
            reply = Exchange(node, words, asking);
            const std::string_view error = ErrorText(reply.get());
            asking = error.starts_with("ASK ");
            if (error.starts_with("MOVED ") || asking) {
                node = RedirectNode(error, node);
                if (!asking) boardNodes_[mode] = node;
                continue;
            }
            if (scriptBody && error.starts_with("NOSCRIPT")) {
                words[0] = "EVAL";  // a new or flushed Redis: this also keeps the script for the next time
                words[1] = scriptBody;
                scriptBody = nullptr;
                continue;
            }
            break;
        }
        return Refused(std::move(reply), node);
    }

    // The submission script, or the seeding one, on the board's keys.
    Reply RunScript(bool seed, const std::string& mode, const std::vector<std::string>& args) {
        const Script& script = seed ? SeedScript() : SubmitScript();
        return OnBoard(mode, ScriptWords(script, mode, args), script.body);
    }

    // Each request's script, those for one node sent together and their answers read after: one
    // round trip a node instead of one a request. An answer that is a redirection, a missing
    // script or a lost connection is sent again alone, which sorts it out as for one request.
    void SubmitAll(std::span<StoreRequest> requests) {
        std::vector<Reply> replies(requests.size());
        std::vector<bool> pending(requests.size(), true);
        std::vector<bool> unreachable(requests.size(), false);
        for (size_t first = 0; first < requests.size(); ++first) {
            if (!pending[first] || !Exact(requests[first].submission)) continue;
            const std::string node = NodeOf(requests[first].submission.mode);
            std::vector<size_t> batch;
            for (size_t i = first; i < requests.size(); ++i) {
                if (pending[i] && Exact(requests[i].submission) && NodeOf(requests[i].submission.mode) == node) {
                    batch.push_back(i);
                    pending[i] = false;
                }
            }
            Pipeline(node, requests, batch, replies, unreachable);
        }
        for (size_t i = 0; i < requests.size(); ++i) {
            StoreRequest& request = requests[i];
            if (!Exact(request.submission)) {
                Engine::Debug::LogError("Leaderboard store cannot keep the score " +
                                        std::to_string(request.submission.score) + " exactly");
                request.ok = false;
                continue;
            }
            if (unreachable[i]) {
                request.ok = false;
                continue;
            }
            Reply& reply = replies[i];
            const std::string_view error = ErrorText(reply.get());
            if (!reply || error.starts_with("MOVED ") || error.starts_with("ASK ") || error.starts_with("NOSCRIPT")) {
                reply = RunScript(false, request.submission.mode, SubmitArgs(request));
            } else {
                reply = Refused(std::move(reply), NodeOf(request.submission.mode));
            }
            request.ok = reply && Decode(*reply, request);
        }
    }

private:
    static bool Exact(const Submission& submission) {
        return submission.score >= 0 && submission.score <= kMaxExactScore;
    }

    const std::string& NodeOf(const std::string& mode) const {
        const auto known = boardNodes_.find(mode);
        return known == boardNodes_.end() ? seed_ : known->second;
    }

    // The node's connection, made when there is none (or when fresh). Null, logged when fresh,
    // when the node cannot be reached.
    redisContext* Ready(const std::string& node, bool fresh) {
        auto& slot = contexts_[node];
        if (slot && !fresh) return slot.get();
        if (!fresh) return nullptr;
        slot = Connect(node);
        if (!slot || slot->err) {
            Engine::Debug::LogError("Leaderboard store unreachable: " +
                                    std::string(slot ? slot->errstr : "no such node") + " (Redis at " + node + ")");
            contexts_.erase(node);
            return nullptr;
        }
        return slot.get();
    }

    void Pipeline(const std::string& node, std::span<StoreRequest> requests, const std::vector<size_t>& batch,
                  std::vector<Reply>& replies, std::vector<bool>& unreachable) {
        redisContext* context = Ready(node, false);
        if (context == nullptr) context = Ready(node, true);
        if (context == nullptr) {
            // Unreachable, and logged: each fails without trying again.
            for (size_t i : batch) unreachable[i] = true;
            return;
        }
        const Script& script = SubmitScript();
        for (size_t i : batch) {
            const std::vector<std::string> words = ScriptWords(script, requests[i].submission.mode,
                                                               SubmitArgs(requests[i]));
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (const std::string& word : words) {
                argv.push_back(word.data());
                lengths.push_back(word.size());
            }
            redisAppendCommandArgv(context, static_cast<int>(words.size()), argv.data(), lengths.data());
        }
        for (size_t i : batch) {
            void* answer = nullptr;
            if (redisGetReply(context, &answer) != REDIS_OK || context->err) {
                // The rest go again alone, on a new connection.
                contexts_.erase(node);
                return;
            }
            replies[i] = Reply(static_cast<redisReply*>(answer));
        }
    }

    static std::vector<std::string> SubmitArgs(const StoreRequest& request) {
        static constexpr std::array<std::pair<int, int>, 3> kRows = {{
            {kTopRows, 0},                     // View::Top
            {2 * kRangeRowsEachSide + 1, -1},  // View::Range: around the player
            {0, 0},                            // View::User
        }};
        const Submission& s = request.submission;
        const auto [count, first] = kRows[static_cast<size_t>(request.view)];
        return {s.device,
                s.name,
                std::to_string(s.score),
                std::to_string(count),
                std::to_string(first),
                std::to_string(s.at),
                std::to_string(s.maxLandingsPerSecond)};
    }

    static std::vector<std::string> ScriptWords(const Script& script, const std::string& mode,
                                                const std::vector<std::string>& args) {
        std::vector<std::string> keys = BoardKeys(mode);
        std::vector<std::string> words = {"EVALSHA", script.sha, std::to_string(keys.size())};
        for (std::string& key : keys) words.push_back(std::move(key));
        words.insert(words.end(), args.begin(), args.end());
        return words;
    }

    static bool Decode(const redisReply& reply, StoreRequest& request) {
        if (reply.type == REDIS_REPLY_INTEGER && reply.integer == -1) {
            request.out = BoardView{};
            request.out.implausible = true;
            return true;
        }
        if (!ReadView(reply, request.submission.name, request.view, request.out)) {
            Engine::Debug::LogError("Leaderboard store answered in an unknown form");
            return false;
        }
        return true;
    }

    // Null, logged, for an error answer.
    static Reply Refused(Reply reply, const std::string& node) {
        if (!reply || reply->type != REDIS_REPLY_ERROR) return reply;
        Engine::Debug::LogError("Leaderboard store refused a command: " + std::string(ErrorText(reply.get())) +
                                " (Redis at " + node + ")");
        return nullptr;
    }

    static Reply RunOn(redisContext* context, const std::vector<std::string>& words) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& word : words) {
            argv.push_back(word.data());
            lengths.push_back(word.size());
        }
        return Reply(static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(words.size()), argv.data(), lengths.data())));
    }

    // "HOST:PORT" of a node.
    static Context Connect(const std::string& node) {
        std::string host;
        int port = 0;
        if (!SplitNode(node, host, port)) return nullptr;
        const timeval connectTimeout{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
        Context context(redisConnectWithTimeout(host.c_str(), port, connectTimeout));
        if (!context || context->err) return context;
        const timeval commandTimeout{kCommandTimeoutMs / 1000, (kCommandTimeoutMs % 1000) * 1000};
        redisSetTimeout(context.get(), commandTimeout);
        return context;
    }

    const std::string seed_;
    std::map<std::string, Context> contexts_;        // by node
    std::map<std::string, std::string> boardNodes_;  // mode -> node, as a cluster said
};

// A server thread's own link.
class RedisStore::Session final : public StoreSession {
public:
    explicit Session(const std::string& seed) : link_(seed) {}
    void SubmitAndReadAll(std::span<StoreRequest> requests) override { link_.SubmitAll(requests); }

private:
    Link link_;
};

std::unique_ptr<RedisStore> RedisStore::Open(const std::string& address, std::string& error) {
    std::string host;
    int port = 0;
    if (!SplitNode(address, host, port)) {
        error = "a Redis store is addressed as redis://HOST:PORT";
        return nullptr;
    }
    auto store = std::unique_ptr<RedisStore>(new RedisStore(address));
    auto link = store->Take();
    Reply pong = link->Exchange(address, {"PING"});
    if (!pong || pong->type == REDIS_REPLY_ERROR)
        Engine::Debug::LogWarning("Redis at " + address + " is not answering yet");
    store->Give(std::move(link));
    return store;
}

RedisStore::RedisStore(std::string node) : seed_(std::move(node)) {}
RedisStore::~RedisStore() = default;

std::unique_ptr<RedisStore::Link> RedisStore::Take() {
    std::lock_guard lock(poolMutex_);
    if (idle_.empty()) return std::make_unique<Link>(seed_);
    auto link = std::move(idle_.back());
    idle_.pop_back();
    return link;
}

void RedisStore::Give(std::unique_ptr<Link> link) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(link));
}

std::unique_ptr<StoreSession> RedisStore::NewSession() { return std::make_unique<Session>(seed_); }

bool RedisStore::SubmitAndRead(const Submission& submission, View view, BoardView& out) {
    std::array<StoreRequest, 1> request{StoreRequest{submission, view, {}, false}};
    auto link = Take();
    link->SubmitAll(request);
    Give(std::move(link));
    out = std::move(request[0].out);
    return request[0].ok;
}

bool RedisStore::Seed(const std::string& mode, std::int64_t players) {
    auto link = Take();
    bool ok = true;
    for (std::int64_t start = 0; ok && start < players; start += kSeedBatch) {
        std::vector<std::string> words;
        for (std::int64_t i = start; i < std::min(players, start + kSeedBatch); ++i) {
            words.insert(words.end(), {"seed-" + std::to_string(i), "Player " + std::to_string(i + 1),
                                       std::to_string(SeedScore(i))});
        }
        ok = link->RunScript(true, mode, words) != nullptr;
    }
    Give(std::move(link));
    return ok;
}

std::int64_t RedisStore::Total(const std::string& mode) {
    auto link = Take();
    Reply reply = link->OnBoard(mode, {"ZCARD", BoardKeys(mode)[0]});
    Give(std::move(link));
    std::int64_t total = -1;
    if (!reply || !ReadInt(reply.get(), total)) return -1;
    return total;
}

}  // namespace Tonvale::Leaderboard::Server
