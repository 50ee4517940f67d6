#pragma once
// The leaderboard client. Every request both submits the player's total score and reads a view of
// the board: GET urlRequest + name + "?deviceid=..&score=..&modeid=..&name=..&os=..&token=..", every
// value percent-encoded, signed with the MD5 of score, device, mode and the shared key. The
// requests are routines the calling behaviour runs; onResult gets the answer, or null when the
// transfer failed or the answer cannot be used. A score the board refuses (status 400) is sent
// once more as 0, which raises nothing, so the board stays readable.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "leaderboard/DataLeaderboard.h"
#include "platform/core/Routine.h"

namespace Engine {
class HttpRequest;
}

namespace Tonvale::Systems::Leaderboard {

class Server_Nox {
public:
    using ResultCallback = std::function<void(const DataLeaderboard*)>;

    static inline std::string urlRequest;                      // base address, ending with '/'
    static inline std::string deviceID;                        // the device's unique identifier
    static inline std::string modeID;                          // the board, decimal text
    static inline int _idOS = 0;                               // sent as "os"
    static inline std::string _privateKey;                     // shared with the server; a build setting
    static inline std::optional<DataLeaderboard> _dataResult;  // the last usable answer
    static inline bool isSetup = false;

    // The first call only: the address (a '/' added when it lacks one), the board and the key.
    static void SetUrl(std::string_view url, std::string_view modeId, std::string_view privateKey);
    // Back to the state before SetUrl (tests).
    static void Reset();

    static Engine::Routine GetLeaderboardTop10Score(int score, std::string name, ResultCallback onResult);  // "topcore"
    static Engine::Routine GetLeaderboardByScore(int score, std::string name, ResultCallback onResult);  // "rangecore"
    static Engine::Routine GetCurrentRank(int score, std::string name, ResultCallback onResult);         // "usercore"

    // The shared GET step: onResult runs with the finished request.
    static Engine::Routine GetRequest(std::string url, std::function<void(const Engine::HttpRequest&)> onResult);
    // MD5 of score ‖ device ‖ mode ‖ key (UTF-8) as 32 lowercase hex digits.
    static std::string GetToken(std::string_view score, std::string_view deviceId, std::string_view modeId,
                                std::string_view key);
    // The whole address of one request.
    static std::string RequestUrl(std::string_view request, int score, std::string_view name);

private:
    static Engine::Routine Send(std::string_view request, int score, std::string name, ResultCallback onResult);
};

// text as a URL query value: letters, digits and "-._~" kept, every other byte as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace Tonvale::Systems::Leaderboard
