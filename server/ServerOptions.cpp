/*
 * Turns the command line's words into ServerOptions through a table that gives each option its
 * name, the wording for its error and a function that checks and stores its value. Words are taken
 * in pairs, and the first that does not fit ends the parse with a message. The options applied
 * before it are still in the returned struct, so the caller has to look at error first. Success
 * does not write error, so it must be empty on entry.
 */
#include "server/ServerOptions.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

namespace Tonvale::Leaderboard::Server {

namespace {

// The whole text must be a number within low and high: "80x" fails because parsing stops before
// the end, and "+5" because from_chars takes no plus sign. value is untouched on failure, so an
// option's own field can be passed directly.
bool ReadNumber(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    std::int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// expects completes the error message, as in "--port takes a number from 0 to 65535". apply
// returns false when it refuses the value.
struct Option {
    const char* name;
    const char* expects;
    std::function<bool(ServerOptions&, const std::string&)> apply;
};

}  // namespace

ServerOptions ParseServerOptions(const std::vector<std::string>& words, std::string& error) {
    // Built once, on the first call. Options are applied in the order given, so a repeated one
    // overrides the earlier, and --store and --redis override each other because they write the
    // same field.
    static const std::array<Option, 12> kOptions = {{
        {"--port", "a number from 0 to 65535",
         [](ServerOptions& o, const std::string& v) {
             std::int64_t n = 0;
             // The assignment runs only once the range has been checked, which also keeps the cast
             // to int lossless. The comma makes the result true even when the number stored is 0.
             return ReadNumber(v, 0, 65535, n) && ((o.port = static_cast<int>(n)), true);
         }},
        {"--bind", "an address",
         [](ServerOptions& o, const std::string& v) { return !v.empty() && ((o.bind = v), true); }},
        {"--store", "sqlite, redis, sqlite:PATH or redis://HOST:PORT",
         [](ServerOptions& o, const std::string& v) { return !v.empty() && ((o.store = v), true); }},
        {"--redis", "HOST:PORT",
         [](ServerOptions& o, const std::string& v) { return !v.empty() && ((o.store = "redis://" + v), true); }},
        {"--key-file", "a file",
         [](ServerOptions& o, const std::string& v) { return !v.empty() && ((o.keyFile = v), true); }},
        {"--max-score", "a number from 0",
         [](ServerOptions& o, const std::string& v) { return ReadNumber(v, 0, INT64_MAX, o.maxScore); }},
        {"--rate", "a number from 0 (no limit)",
         [](ServerOptions& o, const std::string& v) {
             std::int64_t n = 0;
             return ReadNumber(v, 0, 1000000, n) && ((o.rate = static_cast<int>(n)), true);
         }},
        {"--address-rate", "a number from 0 (no limit)",
         [](ServerOptions& o, const std::string& v) {
             std::int64_t n = 0;
             return ReadNumber(v, 0, 100000000, n) && ((o.addressRate = static_cast<int>(n)), true);
         }},
        {"--forwarded-header", "a header name",
         [](ServerOptions& o, const std::string& v) { return !v.empty() && ((o.forwardedHeader = v), true); }},
        {"--max-landing-rate", "a number of landings a second from 0 (no rule)",
         [](ServerOptions& o, const std::string& v) {
             std::int64_t n = 0;
             return ReadNumber(v, 0, 1000, n) && ((o.maxLandingRate = static_cast<double>(n)), true);
         }},
        {"--seed", "a number of players from 0",
         [](ServerOptions& o, const std::string& v) { return ReadNumber(v, 0, 100000000, o.seed); }},
        {"--workers", "a number of threads from 1 to 1024",
         [](ServerOptions& o, const std::string& v) {
             // Starts at 1, so the default of 0, one thread a core, is had by leaving the option
             // out.
             std::int64_t n = 0;
             return ReadNumber(v, 1, 1024, n) && ((o.workers = static_cast<int>(n)), true);
         }},
    }};
    ServerOptions options;
    for (size_t i = 0; i < words.size(); ++i) {
        const Option* option = nullptr;
        for (const Option& candidate : kOptions) {
            if (words[i] == candidate.name) option = &candidate;
        }
        if (option == nullptr) {
            error = "unknown option " + words[i];
            return options;
        }
        // The test for a missing value must come first, as words[i + 1] would otherwise read past
        // the end. Both failures share one message.
        if (i + 1 >= words.size() || !option->apply(options, words[i + 1])) {
            error = std::string(option->name) + " takes " + option->expects;
            return options;
        }
        // Steps over the value, so it is not looked up as an option name.
        ++i;
    }
    return options;
}

}  // namespace Tonvale::Leaderboard::Server
