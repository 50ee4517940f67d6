#pragma once
// What a request must hold before anything is stored. Checked in this order: every parameter
// present once and well formed, the score (400); the token (403); the name (400).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/BoardStore.h"

namespace Tonvale::Leaderboard::Server {

inline constexpr int kMaxNameCharacters = 24;
inline constexpr std::int64_t kGameScoreLimit = 2147483647;

struct Refusal {
    int status = 400;
    std::string error;
};

struct RequestRules {
    std::string key;  // the shared token text; a secret
    // Highest score accepted: by default the most the game's total can hold (it keeps it in a
    // 32-bit int and stops there), as an endless run has no highest score of its own.
    std::int64_t maxScore = kGameScoreLimit;
};

using QueryParams = std::multimap<std::string, std::string>;

// Fills submission when the request is acceptable; otherwise says why not.
std::optional<Refusal> CheckRequest(const QueryParams& params, const RequestRules& rules, Submission& submission);

// The display name as stored: ASCII blanks trimmed. Refused when empty, longer than
// kMaxNameCharacters, not UTF-8 or holding control characters.
std::optional<Refusal> CheckName(std::string_view sent, std::string& name);

// MD5 of score text, device, mode and key as 32 lowercase hex digits, as the game signs.
std::string RequestToken(std::string_view score, std::string_view device, std::string_view mode, std::string_view key);

}  // namespace Tonvale::Leaderboard::Server
