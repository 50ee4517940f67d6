#pragma once
// Values and reports of the remote configuration.
#include <chrono>
#include <string>

namespace Engine {

// How a fetch task ended.
enum class FetchOutcome { Completed, Faulted, Canceled };

// The state of the most recent fetch call.
enum class LastFetchStatus { Success, Failure, Pending };

enum class FetchFailureReason {
    None,
    Error,      // no answer, or an HTTP error status
    Throttled,  // the server asked us to come back later (429)
    Unknown,    // an answer arrived but it is not a configuration (not a JSON object)
};

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point fetchTime{};         // of the last successful fetch
    std::chrono::system_clock::time_point throttledEndTime{};  // when Throttled
};

enum class ValueSource { Static, Default, Remote };

struct RemoteConfigValue {
    std::string text;  // empty for a key nobody set
    ValueSource source = ValueSource::Static;
    const std::string& StringValue() const { return text; }
};

}  // namespace Engine
