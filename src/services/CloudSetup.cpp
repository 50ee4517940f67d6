/*
 * Checks the cloud dependencies, then fetches remote values and copies them into PlayerPrefs.
 * Control runs from Start into the Run routine, on to OnFetchEnded, and from there through
 * MainThreadDispatcher to ApplyRemoteValues. A failed check ends the chain with init still false;
 * a failed fetch ends it with the stored values untouched.
 */
#include "services/CloudSetup.h"

#include <ctime>
#include <exception>
#include <string>

#include "platform/cloud/CloudServices.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Logger.h"
#include "services/MainThreadDispatcher.h"

using Engine::Debug;

namespace {

Engine::Handle<CloudSetup> instance;

std::string FormatLocalTime(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    // The reentrant form fills this local struct instead of a shared static one, which matters
    // because OnFetchEnded formats times on a worker thread.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void CloudSetup::Awake() {
    // A duplicate takes its whole game object with it, so nothing else should live on that object.
    // It never registers, so its OnDestroy leaves the first one's handle alone.
    if (CloudSetup* known = instance.Get(); known != nullptr && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = Engine::Handle<CloudSetup>(this);
}

void CloudSetup::Start() { StartRoutine(Run()); }

void CloudSetup::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

Engine::Routine CloudSetup::Run() {
    auto check = Engine::CloudServices::CheckAndFixDependenciesAsync();
    co_await check;
    const Engine::DependencyStatus status = check->Result();
    if (status != Engine::DependencyStatus::Available) {
        Debug::Log("Cloud services failed to start.");
        Debug::LogError("Could not resolve all cloud dependencies: " +
                        std::string(Engine::DependencyStatusName(status)));
        co_return;
    }
    init = true;
    Debug::Log("Cloud services are ready.");
    Debug::Log("Remote config: setting defaults.");
    // "config" gets no default here; ApplyRemoteValues supplies kDefaultVersion when it reads back
    // empty.
    Engine::RemoteConfig::SetDefaults({{"ios", ""}, {"android", ""}});
    Debug::Log("Fetching data...");
    Engine::RemoteConfig::FetchAsync(0, &CloudSetup::OnFetchEnded);
    Debug::Log("Cloud setup done.");
}

// The outcome is only logged. What happens next depends on the last fetch status read from Info().
void CloudSetup::OnFetchEnded(Engine::FetchOutcome outcome) {
    switch (outcome) {
        case Engine::FetchOutcome::Canceled: Debug::Log("Fetch canceled."); break;
        case Engine::FetchOutcome::Faulted: Debug::Log("Fetch encountered an error."); break;
        case Engine::FetchOutcome::Completed: Debug::Log("Fetch completed successfully!"); break;
    }
    const Engine::FetchInfo info = Engine::RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case Engine::LastFetchStatus::Pending: Debug::Log("Latest Fetch call still pending."); break;
        case Engine::LastFetchStatus::Failure:
            MainThreadDispatcher::Enqueue([] { Debug::Log("init local"); });
            // Only these two reasons add a log line; the branch stores nothing in either case.
            if (info.lastFetchFailureReason == Engine::FetchFailureReason::Throttled) {
                Debug::Log("Fetch throttled until " + FormatLocalTime(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == Engine::FetchFailureReason::Unknown) {
                Debug::Log("Fetch failed for unknown reason");
            }
            break;
        case Engine::LastFetchStatus::Success:
            // Activation comes before the enqueue, so the queued job finds the fetched values in
            // place.
            Engine::RemoteConfig::ActivateFetched();
            Debug::Log("Remote data loaded and ready (last fetch time " + FormatLocalTime(info.fetchTime) + ").");
            MainThreadDispatcher::Enqueue(&CloudSetup::ApplyRemoteValues);
            break;
    }
}

void CloudSetup::ApplyRemoteValues() {
    using Engine::PlayerPrefs;
    using Engine::RemoteConfig;
    // Keeps an exception from escaping into the dispatcher that runs this job. A throw partway
    // skips the remaining writes and the Save, though a version already set stays set.
    try {
        std::string version = RemoteConfig::GetValue("config").StringValue();
        Tonvale::Logger::LogError("fetch versionconfig: " + version);
        // An empty value is replaced before storing, so kVersionKey then holds "0.0.1" rather than
        // an empty string. The two platform values are stored as they come, even when empty.
        if (version.empty()) {
            Tonvale::Logger::LogError("fix versionconfig: " + std::string(kDefaultVersion));
            version = kDefaultVersion;
        }
        PlayerPrefs::SetString(kVersionKey, version);
        const std::string ios = RemoteConfig::GetValue("ios").StringValue();
        const std::string android = RemoteConfig::GetValue("android").StringValue();
        Debug::LogVerbose("ios = " + ios);
        Debug::LogVerbose("android = " + android);
        PlayerPrefs::SetString("ios", ios);
        PlayerPrefs::SetString("android", android);
        // One Save after the three writes puts them on disk together.
        PlayerPrefs::Save();
        Debug::Log("init remote");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("RemoteConfig ex = ") + e.what());
    }
}
