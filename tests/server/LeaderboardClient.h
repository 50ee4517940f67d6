#pragma once
// Signed board requests as the game sends them, for the server's tests.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace LeaderboardClient {

struct Answer {
    int status = 0;       // 0: no answer
    nlohmann::json body;  // null when the body is not JSON
};

struct Query {
    std::string device = "device-a";
    std::string score = "100";
    std::string mode = "1";
    std::string name = "Ann";
    std::string os = "0";
    std::string key = BB_TEST_LEADERBOARD_KEY;
    std::string token;  // empty: signed with key
};

// The query string of the request, every value percent-encoded.
std::string QueryText(const Query& query);
Answer Get(int port, const std::string& request, const Query& query);
// headers: sent with the request, e.g. {{"X-Forwarded-For", "203.0.113.7"}}.
Answer GetRaw(int port, const std::string& pathAndQuery, const std::multimap<std::string, std::string>& headers = {});

}  // namespace LeaderboardClient
