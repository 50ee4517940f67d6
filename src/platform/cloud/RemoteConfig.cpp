/*
 * Keeps the remote configuration in one mutex-guarded state and refreshes it on worker threads. A
 * fetch downloads the file, Interpret turns the answer into an outcome and values, and Record
 * stores them as fetched. They become visible to GetValue only once ActivateFetched copies them to
 * the active set; defaults fill in for missing keys. Workers take the same mutex as they end, so
 * threads must be joined without holding it.
 */
#include "platform/cloud/RemoteConfig.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/ConfigDownload.h"
#include "platform/device/DeviceClock.h"

namespace Engine {

namespace {

constexpr long kDefaultThrottleSeconds = 60;
using Clock = std::chrono::system_clock;  // time points of the device clock (DeviceClock::Now)

// The flag tells TakeWorkers that the thread has finished its work, so joining it will not wait on
// a download. It is shared because the running thread sets it while this struct may be moved
// about.
struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
};

struct ConfigState {
    std::mutex mutex;
    std::string serverAddress = "http://127.0.0.1:8765/";
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> active;
    std::map<std::string, std::string, std::less<>> fetched;
    // True from a successful fetch until ActivateFetched takes the values over.
    bool fetchedUnactivated = false;
    bool everFetched = false;
    FetchInfo info;
    uint64_t latestFetch = 0;  // number of the most recent fetch call
    bool latestFinished = true;
    // Last member: destroyed (stopped and joined) first, while the rest is still alive.
    std::vector<Worker> workers;
};

// Built on first use, which the language makes safe when several threads arrive together.
ConfigState& State() {
    static ConfigState state;
    return state;
}

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Faulted;
    FetchFailureReason reason = FetchFailureReason::Error;
    Clock::time_point throttledEnd{};
    std::map<std::string, std::string, std::less<>> values;
};

// Works on the download alone and takes no lock. The result starts as Faulted with reason Error,
// so an early return needs to set only what differs.
FetchResult Interpret(const ConfigDownload& download) {
    FetchResult r;
    if (download.cancelled) {
        r.outcome = FetchOutcome::Canceled;
        r.reason = FetchFailureReason::Unknown;
        return r;
    }
    // Must come before the general test for 400 and above, which would report a plain error and
    // lose the waiting time.
    if (download.status == 429) {
        r.reason = FetchFailureReason::Throttled;
        // A stated wait of 0 is honoured; only an absent value (-1) falls back to 60 seconds.
        const long wait = download.retryAfterSeconds >= 0 ? download.retryAfterSeconds : kDefaultThrottleSeconds;
        r.throttledEnd = DeviceClock::Now() + std::chrono::seconds(wait);
        return r;
    }
    if (!download.error.empty() || download.status >= 400 || download.status == 0) return r;
    // The last argument turns exceptions off, so malformed text yields a discarded value, which is
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(download.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        r.reason = FetchFailureReason::Unknown;
        return r;
    }
    for (const auto& [key, value] : json.items()) {
        // Strings are stored without their quotes, other values as JSON text: 3 becomes "3", true
        // becomes "true", and a nested object its serialized form.
        r.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    r.outcome = FetchOutcome::Completed;
    r.reason = FetchFailureReason::None;
    return r;
}

// Records the end of fetch number `number`; an older fetch that ends after a newer one started
// leaves the newer one's status (pending) alone.
void Record(uint64_t number, FetchResult& result) {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    // If fetch 1 ends after fetch 2 has started, latestFetch is 2 and the values of fetch 1 are
    // dropped here, though its continuation still runs.
    if (number != s.latestFetch) return;
    s.latestFinished = true;
    s.info.lastFetchFailureReason = result.reason;
    if (result.outcome == FetchOutcome::Completed) {
        s.info.lastFetchStatus = LastFetchStatus::Success;
        s.info.fetchTime = DeviceClock::Now();
        s.fetched = std::move(result.values);
        s.fetchedUnactivated = true;
        s.everFetched = true;
    } else {
        s.info.lastFetchStatus = LastFetchStatus::Failure;
        // Other failures and successes leave an earlier throttle end in place.
        if (result.reason == FetchFailureReason::Throttled) s.info.throttledEndTime = result.throttledEnd;
    }
}

// Moves workers out of the state under the lock but lets the caller destroy them after it is
// released. Joining inside would deadlock with a worker waiting in Record for the same mutex.
std::vector<Worker> TakeWorkers(bool finishedOnly) {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<Worker> taken;
    for (auto it = s.workers.begin(); it != s.workers.end();) {
        if (!finishedOnly || it->finished->load()) {
            taken.push_back(std::move(*it));
            it = s.workers.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

void RemoteConfig::SetServerAddress(std::string baseAddress) {
    std::lock_guard lock(State().mutex);
    State().serverAddress = std::move(baseAddress);
}

std::string RemoteConfig::ServerAddress() {
    std::lock_guard lock(State().mutex);
    return State().serverAddress;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a sink, its values are moved out below
void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(State().mutex);
    // The new set replaces the old one whole; keys it lacks lose their default.
    State().defaults.clear();
    for (auto& [k, v] : defaults) State().defaults.emplace(k, std::move(v));
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, Continuation continuation) {
    // Has to precede the lock below, since TakeWorkers takes the same non-recursive mutex.
    TakeWorkers(true);  // threads of finished fetches join at once as they go out of scope
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    const uint64_t number = ++s.latestFetch;
    // With an expiration of 60, values fetched 50 seconds ago are fresh and need no download; 0 or
    // less forces one. Before the first success fetchTime means nothing, hence the everFetched
    // test.
    const bool fresh = s.everFetched && cacheExpirationSeconds > 0 &&
                       DeviceClock::Now() - s.info.fetchTime < std::chrono::duration<double>(cacheExpirationSeconds);
    s.latestFinished = false;
    s.info.lastFetchStatus = LastFetchStatus::Pending;
    const std::string url = s.serverAddress + std::string(kFileName);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread may start while this function still holds the mutex; it then waits at its first
    // lock until the function returns.
    s.workers.push_back(
        Worker{finished, std::jthread([=, continuation = std::move(continuation)](std::stop_token stop) {
                   FetchResult result;
                   if (fresh) {
                       // Served from the cache: the values fetched last time stay the fetched ones.
                       std::unique_lock cacheLock(State().mutex);
                       result.outcome = FetchOutcome::Completed;
                       result.reason = FetchFailureReason::None;
                       result.values = State().fetched.empty() ? State().active : State().fetched;
                   } else {
                       result = Interpret(ConfigDownload::Get(url, stop));
                   }
                   const FetchOutcome outcome = result.outcome;
                   Record(number, result);
                   // Runs on the worker thread with the mutex free, after Record, so it can read
                   // the new state or activate the values. It must not call Shutdown or Reset,
                   // which would make the thread join itself.
                   if (continuation) continuation(outcome);
                   // Set last, once the continuation has returned, so a worker taken as finished
                   // has nothing left to do but exit.
                   finished->store(true);
               })});
}

bool RemoteConfig::ActivateFetched() {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.fetchedUnactivated) return false;
    // Copied, not moved: a later fetch served from the cache hands out the same values again.
    s.active = s.fetched;
    s.fetchedUnactivated = false;
    return true;
}

RemoteConfigValue RemoteConfig::GetValue(std::string_view key) {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    // Activated values win over defaults; a fetched value not yet activated is not seen. A key in
    // neither set gives a default-constructed value.
    if (auto it = s.active.find(key); it != s.active.end()) return {it->second, ValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

FetchInfo RemoteConfig::Info() {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    FetchInfo info = s.info;
    if (!s.latestFinished) info.lastFetchStatus = LastFetchStatus::Pending;
    return info;
}

void RemoteConfig::Shutdown() {
    std::vector<Worker> all = TakeWorkers(false);
    // All are asked to stop before any is joined, so downloads wind down together rather than one
    // after another.
    for (Worker& w : all) w.thread.request_stop();
    all.clear();  // joins outside the lock: the workers take it as they end
}

void RemoteConfig::Reset() {
    // Workers are joined before the state is cleared; otherwise a late Record could put old values
    // back.
    Shutdown();
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    s.serverAddress = "http://127.0.0.1:8765/";
    s.defaults.clear();
    s.active.clear();
    s.fetched.clear();
    s.fetchedUnactivated = false;
    s.everFetched = false;
    s.info = FetchInfo{};
    s.latestFinished = true;
}

}  // namespace Engine
