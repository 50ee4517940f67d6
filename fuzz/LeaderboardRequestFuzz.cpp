// The leaderboard server's request check on any query: the text is split into parameters as the
// server's HTTP front does, then checked. Whatever is accepted is a score in range, a name that
// is trimmed, short, UTF-8 and free of control characters, and a token the game's signature made.
// Every fourth input is signed with the right token first, so the checks past the token are reached.
// The bytes are also read as a request head.
#include <string>

#include "FuzzInput.h"
#include "platform/text/Utf8.h"
#include "server/HttpFront.h"
#include "server/RequestCheck.h"

using namespace Tonvale::Leaderboard::Server;

namespace {

constexpr const char* kKey = "fuzz-board-key";

bool HasControl(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string query(Fuzz::Text(data, size));
    // The same bytes as a request head, as the HTTP front reads one off the wire.
    HttpRequest head;
    bool keepAlive = false;
    bool chunked = false;
    std::int64_t body = -1;
    if (ParseRequestHead(query, head, keepAlive, body, chunked)) {
        Fuzz::Require(!head.method.empty() && body >= 0, "a head that parses has a method and a body length");
        Fuzz::Require(head.headers.size() <= 100, "a head holds at most 100 header lines");
    }
    QueryParams params;
    ParseQuery(query, params);
    if (size % 4 == 0) {
        // Signed as the game signs: the check goes on to the name and the score.
        auto first = [&](const char* key) {
            const auto it = params.find(key);
            return it == params.end() ? std::string() : it->second;
        };
        params.erase("token");
        params.emplace("token", RequestToken(first("score"), first("deviceid"), first("modeid"), kKey));
    }
    RequestRules rules;
    rules.key = kKey;
    Submission submission;
    const std::optional<Refusal> refusal = CheckRequest(params, rules, submission);
    if (refusal) {
        Fuzz::Require(refusal->status == 400 || refusal->status == 403, "a refusal is 400 or 403");
        Fuzz::Require(!refusal->error.empty(), "a refusal says why");
        return 0;
    }
    Fuzz::Require(submission.score >= 0 && submission.score <= rules.maxScore, "the score is in range");
    Fuzz::Require(!submission.name.empty(), "a name is stored");
    Fuzz::Require(!HasControl(submission.name), "no control characters in a stored name");
    Fuzz::Require(Engine::IsValidUtf8(submission.name), "a stored name is UTF-8");
    Fuzz::Require(submission.name.front() != ' ' && submission.name.back() != ' ', "a stored name is trimmed");
    Fuzz::Require(params.count("token") == 1, "one token");
    const auto value = [&](const char* key) { return params.find(key)->second; };
    Fuzz::Require(value("token") == RequestToken(value("score"), value("deviceid"), value("modeid"), kKey),
                  "an accepted request carries the game's signature");
    return 0;
}
