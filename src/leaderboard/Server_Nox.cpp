/*
 * Builds signed leaderboard requests, sends them and hands the parsed reply to a callback. SetUrl
 * has to fill the shared static fields before the first request. The public request methods all go
 * through Send, which takes the address from RequestUrl, awaits GetRequest and parses the body. A
 * usable reply is kept in _dataResult, and the callback gets a pointer to it.
 */
#include "leaderboard/Server_Nox.h"

#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "services/Logger.h"

namespace Tonvale::Systems::Leaderboard {

namespace {
constexpr std::string_view kTag = "[Leaderboard]";
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // char may be signed, and a negative value would give a wrong index into kHex. Byte 0xC3
        // becomes "%C3", a space "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (kept) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

void Server_Nox::SetUrl(std::string_view url, std::string_view modeId, std::string_view privateKey) {
    if (isSetup) return;
    isSetup = true;
    // An address already set in the public field wins: the arguments are ignored and the other
    // fields keep their values.
    if (!urlRequest.empty()) return;
    urlRequest = std::string(url);
    // RequestUrl appends the request name directly, so the base needs its slash.
    if (!urlRequest.empty() && !urlRequest.ends_with('/')) urlRequest += '/';
    deviceID = Engine::Device::UniqueIdentifier();
    modeID = std::string(modeId);
    _idOS = 0;
    _privateKey = std::string(privateKey);
}

// Both urlRequest and isSetup must be cleared, as either one makes SetUrl return early.
void Server_Nox::Reset() {
    urlRequest.clear();
    deviceID.clear();
    modeID.clear();
    _idOS = 0;
    _privateKey.clear();
    _dataResult.reset();
    isSetup = false;
}

// Joined in this order without separators: 1200, "d1" and "3" give "1200d13" followed by the key.
std::string Server_Nox::GetToken(std::string_view score, std::string_view deviceId, std::string_view modeId,
                                 std::string_view key) {
    std::string text;
    text.reserve(score.size() + deviceId.size() + modeId.size() + key.size());
    text.append(score).append(deviceId).append(modeId).append(key);
    return Engine::Crypto::Md5Hex(text);
}

// The token is made from the raw values and only then encoded, with the same score text as the
// query.
std::string Server_Nox::RequestUrl(std::string_view request, int score, std::string_view name) {
    const std::string scoreText = std::to_string(score);
    return urlRequest + std::string(request) + "?deviceid=" + PercentEncode(deviceID) +
           "&score=" + PercentEncode(scoreText) + "&modeid=" + PercentEncode(modeID) + "&name=" + PercentEncode(name) +
           "&os=" + PercentEncode(std::to_string(_idOS)) +
           "&token=" + PercentEncode(GetToken(scoreText, deviceID, modeID, _privateKey));
}

// url is taken by value and the request held by a shared pointer, so both last across the
// suspension.
Engine::Routine Server_Nox::GetRequest(std::string url, std::function<void(const Engine::HttpRequest&)> onResult) {
    std::shared_ptr<Engine::HttpRequest> request = Engine::Http::Get(std::move(url));
    co_await request;
    if (onResult) onResult(*request);
}

// request is a view kept across suspensions, so its text must outlive the routine; the callers
// pass literals.
Engine::Routine Server_Nox::Send(std::string_view request, int score, std::string name, ResultCallback onResult) {
    std::optional<DataLeaderboard> data;
    long status = 0;
    // Writes into this routine's locals, which stay alive because each GetRequest is awaited here.
    auto read = [&data, &status](const Engine::HttpRequest& done) {
        status = done.StatusCode();
        data.reset();
        if (done.Succeeded()) data = DataLeaderboard::Parse(done.Text());
    };
    // Built before the co_await: temporaries inside a co_await expression are not safe here.
    Engine::Routine get = GetRequest(RequestUrl(request, score, name), read);
    co_await std::move(get);
    // A score the board refuses (above its ceiling, or risen faster than it finds plausible)
    // leaves the board readable: the same request with score 0 raises nothing and reads the view.
    if (!data && status == 400 && score > 0) {
        Logger::LogEvent(kTag, "Score refused, reading the board without it");
        // Needs a new address, since the token covers the score. A request with score 0 is not
        // repeated, so two are the limit.
        Engine::Routine again = GetRequest(RequestUrl(request, 0, name), read);
        co_await std::move(again);
    }
    if (!data) {
        if (onResult) onResult(nullptr);
        co_return;
    }
    // The pointer holds until the next usable reply or Reset; a failure leaves the previous reply
    // stored.
    _dataResult = std::move(data);
    if (onResult) onResult(&*_dataResult);
}

Engine::Routine Server_Nox::GetLeaderboardTop10Score(int score, std::string name, ResultCallback onResult) {
    return Send("topcore", score, std::move(name), std::move(onResult));
}

Engine::Routine Server_Nox::GetLeaderboardByScore(int score, std::string name, ResultCallback onResult) {
    return Send("rangecore", score, std::move(name), std::move(onResult));
}

Engine::Routine Server_Nox::GetCurrentRank(int score, std::string name, ResultCallback onResult) {
    return Send("usercore", score, std::move(name), std::move(onResult));
}

}  // namespace Tonvale::Systems::Leaderboard
