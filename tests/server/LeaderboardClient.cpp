/*
 * Sends a signed board request over loopback HTTP and turns the result into an Answer. Get joins
 * the request's name and QueryText's parameters into a path and hands it to GetRaw, which makes
 * the exchange with a new client per call. A test that needs an odd path or extra headers calls
 * GetRaw itself.
 */
#include "server/LeaderboardClient.h"

#include <httplib.h>

#include "server/RequestCheck.h"

namespace LeaderboardClient {

std::string QueryText(const Query& query) {
    // The token covers the raw values, before encoding. A token already set is sent as it is, so a
    // test can send a wrong one.
    const std::string token = query.token.empty() ? Tonvale::Leaderboard::Server::RequestToken(
                                                        query.score, query.device, query.mode, query.key)
                                                  : query.token;
    auto encode = [](const std::string& value) { return httplib::detail::encode_query_param(value); };
    return "deviceid=" + encode(query.device) + "&score=" + encode(query.score) + "&modeid=" + encode(query.mode) +
           "&name=" + encode(query.name) + "&os=" + encode(query.os) + "&token=" + encode(token);
}

Answer GetRaw(int port, const std::string& pathAndQuery, const std::multimap<std::string, std::string>& headers) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    Answer answer;
    httplib::Headers sent(headers.begin(), headers.end());
    auto result = client.Get(pathAndQuery, sent);
    if (!result) return answer;
    answer.status = result->status;
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    // Parsing without exceptions marks bad JSON as discarded; tests see a plain null instead.
    if (answer.body.is_discarded()) answer.body = nullptr;
    return answer;
}

Answer Get(int port, const std::string& request, const Query& query) {
    return GetRaw(port, "/" + request + "?" + QueryText(query));
}

}  // namespace LeaderboardClient
