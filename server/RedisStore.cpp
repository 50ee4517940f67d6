#include "server/RedisStore.h"

#include <algorithm>
#include <array>
#include <charconv>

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
-- while it has changed nothing (Redis does not roll a script back).
local stored = redis.call('HGET', names, device)
local member = redis.call('HGET', players, device)
local best = member and redis.call('ZSCORE', order, member)
local since = redis.call('HGET', raised, device)
if not best or tonumber(score) > tonumber(best) then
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

std::unique_ptr<RedisStore> RedisStore::Open(const std::string& address, std::string& error) {
    std::string host;
    int port = 0;
    if (!SplitNode(address, host, port)) {
        error = "a Redis store is addressed as redis://HOST:PORT";
        return nullptr;
    }
    auto store = std::unique_ptr<RedisStore>(new RedisStore(address));
    if (!store->Refused(store->Exchange(address, {"PING"}), address))
        Engine::Debug::LogWarning("Redis at " + address + " is not answering yet");
    return store;
}

RedisStore::~RedisStore() = default;

RedisStore::Context RedisStore::Connect(const std::string& node) {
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

RedisStore::Reply RedisStore::RunOn(redisContext* context, const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& word : words) {
        argv.push_back(word.data());
        lengths.push_back(word.size());
    }
    return Reply(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(words.size()), argv.data(), lengths.data())));
}

RedisStore::Reply RedisStore::Exchange(const std::string& node, const std::vector<std::string>& words, bool asking) {
    const std::string where = " (Redis at " + node + ")";
    for (bool fresh : {false, true}) {
        Context context;
        if (!fresh) {
            std::lock_guard lock(poolMutex_);
            auto& idle = idle_[node];
            if (idle.empty()) continue;
            context = std::move(idle.back());
            idle.pop_back();
        } else {
            context = Connect(node);
            if (!context || context->err) {
                Engine::Debug::LogError("Leaderboard store unreachable: " +
                                        std::string(context ? context->errstr : "no such node") + where);
                return nullptr;
            }
        }
        Reply reply = asking ? RunOn(context.get(), {"ASKING"}) : nullptr;
        if (!asking || (reply && !context->err)) reply = RunOn(context.get(), words);
        if (!reply || context->err) {
            if (!fresh) {
                // The pool's connections died with an earlier Redis: try once on a new one.
                std::lock_guard lock(poolMutex_);
                idle_[node].clear();
                continue;
            }
            Engine::Debug::LogError("Leaderboard store connection failed: " + std::string(context->errstr) + where);
            return nullptr;
        }
        std::lock_guard lock(poolMutex_);
        idle_[node].push_back(std::move(context));
        return reply;
    }
    return nullptr;
}

RedisStore::Reply RedisStore::Refused(Reply reply, const std::string& node) const {
    if (!reply || reply->type != REDIS_REPLY_ERROR) return reply;
    Engine::Debug::LogError("Leaderboard store refused a command: " + std::string(ErrorText(reply.get())) +
                            " (Redis at " + node + ")");
    return nullptr;
}

RedisStore::Reply RedisStore::OnBoard(const std::string& mode, std::vector<std::string> words, const char* scriptBody) {
    std::string node = seed_;
    {
        std::lock_guard lock(poolMutex_);
        if (auto known = boardNodes_.find(mode); known != boardNodes_.end()) node = known->second;
    }
    bool asking = false;
    Reply reply;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        reply = Exchange(node, words, asking);
        const std::string_view error = ErrorText(reply.get());
        asking = error.starts_with("ASK ");
        if (error.starts_with("MOVED ") || asking) {
            node = RedirectNode(error, node);
            if (!asking) {
                std::lock_guard lock(poolMutex_);
                boardNodes_[mode] = node;
            }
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

RedisStore::Reply RedisStore::RunScript(bool seed, const std::string& mode, const std::vector<std::string>& args) {
    const Script& script = seed ? SeedScript() : SubmitScript();
    std::vector<std::string> keys = BoardKeys(mode);
    std::vector<std::string> words = {"EVALSHA", script.sha, std::to_string(keys.size())};
    for (std::string& key : keys) words.push_back(std::move(key));
    words.insert(words.end(), args.begin(), args.end());
    return OnBoard(mode, std::move(words), script.body);
}

bool RedisStore::SubmitAndRead(const Submission& submission, View view, BoardView& out) {
    if (submission.score < 0 || submission.score > kMaxExactScore) {
        Engine::Debug::LogError("Leaderboard store cannot keep the score " + std::to_string(submission.score) +
                                " exactly");
        return false;
    }
    static constexpr std::array<std::pair<int, int>, 3> kRows = {{
        {kTopRows, 0},                     // View::Top
        {2 * kRangeRowsEachSide + 1, -1},  // View::Range: around the player
        {0, 0},                            // View::User
    }};
    const auto [count, first] = kRows[static_cast<size_t>(view)];
    Reply reply = RunScript(
        false, submission.mode,
        {submission.device, submission.name, std::to_string(submission.score), std::to_string(count),
         std::to_string(first), std::to_string(submission.at), std::to_string(submission.maxLandingsPerSecond)});
    if (!reply) return false;
    if (reply->type == REDIS_REPLY_INTEGER && reply->integer == -1) {
        out = BoardView{};
        out.implausible = true;
        return true;
    }
    if (!ReadView(*reply, submission.name, view, out)) {
        Engine::Debug::LogError("Leaderboard store answered in an unknown form");
        return false;
    }
    return true;
}

bool RedisStore::Seed(const std::string& mode, std::int64_t players) {
    for (std::int64_t start = 0; start < players; start += kSeedBatch) {
        std::vector<std::string> words;
        for (std::int64_t i = start; i < std::min(players, start + kSeedBatch); ++i) {
            words.insert(words.end(), {"seed-" + std::to_string(i), "Player " + std::to_string(i + 1),
                                       std::to_string(SeedScore(i))});
        }
        if (!RunScript(true, mode, words)) return false;
    }
    return true;
}

std::int64_t RedisStore::Total(const std::string& mode) {
    Reply reply = OnBoard(mode, {"ZCARD", BoardKeys(mode)[0]});
    std::int64_t total = -1;
    if (!reply || !ReadInt(reply.get(), total)) return -1;
    return total;
}

}  // namespace Tonvale::Leaderboard::Server
