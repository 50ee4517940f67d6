#pragma once
// Remote configuration: defaults, a fetch of the content server's "remote_config.json" (a JSON object
// of key → value) on a worker thread, activation of the fetched values and reads by key.
//
//   RemoteConfig::SetDefaults({{"ios", ""}});
//   RemoteConfig::FetchAsync(0, [](FetchOutcome outcome) { /* worker thread */ });
//
// Reads are served from the activated values, then the defaults. Thread-safe: the fetch
// continuation, on the worker thread, may query, activate and read.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/cloud/RemoteConfigTypes.h"

namespace Engine {

class RemoteConfig {
public:
    static constexpr std::string_view kFileName = "remote_config.json";

    // The content server's base address; the file's address is this followed by kFileName.
    static void SetServerAddress(std::string baseAddress);  // default "http://127.0.0.1:8765/"
    static std::string ServerAddress();

    static void SetDefaults(std::map<std::string, std::string> defaults);

    using Continuation = std::function<void(FetchOutcome)>;
    // Fetches unless the last successful fetch is younger than cacheExpirationSeconds (0: always
    // fetch). The continuation runs on the worker thread when the fetch ends; it must not touch
    // game state (hand work to the main thread instead).
    static void FetchAsync(double cacheExpirationSeconds, Continuation continuation);
    // Makes the last fetched values the active ones. False when nothing new was fetched.
    static bool ActivateFetched();
    static RemoteConfigValue GetValue(std::string_view key);
    static FetchInfo Info();

    // Cancels running fetches (their continuations see Canceled) and waits for their threads.
    // The app calls it before it exits.
    static void Shutdown();
    // Shutdown, then forgets values, defaults and settings (tests).
    static void Reset();
};

}  // namespace Engine
