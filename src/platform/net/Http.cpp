#include "platform/net/Http.h"

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/core/World.h"
#include "platform/net/HttpClient.h"

namespace Engine {
namespace {

constexpr int kNoOverride = -1;

// Shared so that a callback calling Shutdown() inside Pump() does not pull the client away
// under the running pump.
std::shared_ptr<HttpClient>& Client() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

HttpClient& EnsureClient() {
    // Requests move once per frame of the world without every caller having to pump; the hook
    // outlives World::Reset, so one serves the whole process. Direct Pump() calls stay harmless.
    static const int frameHook = World::AddHook(FramePhase::BeforeUpdate, [] { Http::Pump(); });
    (void)frameHook;
    auto& client = Client();
    if (!client) client = std::make_shared<HttpClient>();
    return *client;
}

// Atomic because worker threads report through GetBlocking.
std::atomic<int> lastReachability{static_cast<int>(NetworkReachability::ReachableViaLocalArea)};
std::atomic<std::int64_t> unreachableSinceMs{0};  // steady clock, when the last failure was noted

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
std::atomic<int> reachabilityOverride{kNoOverride};

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpOptions options) {
    return EnsureClient().Start(std::move(url), std::move(options), {});
}

std::shared_ptr<HttpRequest> Http::Download(std::string url, std::string destinationPath, HttpOptions options) {
    return EnsureClient().Start(std::move(url), std::move(options), std::move(destinationPath));
}

std::shared_ptr<HttpRequest> Http::GetBlocking(std::string url, HttpOptions options) {
    return HttpClient::RunBlocking(std::move(url), std::move(options));
}

void Http::Pump() {
    std::shared_ptr<HttpClient> client = Client();
    if (client) client->Pump();
}

void Http::Shutdown() {
    std::shared_ptr<HttpClient> client = std::move(Client());
    Client().reset();
    if (client) client->CancelAll();
}

size_t Http::ActiveCount() {
    const auto& client = Client();
    return client ? client->ActiveCount() : 0;
}

NetworkReachability Http::Reachability() {
    const int forced = reachabilityOverride.load();
    if (forced != kNoOverride) return static_cast<NetworkReachability>(forced);
    const auto last = static_cast<NetworkReachability>(lastReachability.load());
    // A failure only tells about the moment it happened: once it is older than a short while,
    // the next caller tries again rather than waiting for some other request to get through.
    if (last == NetworkReachability::NotReachable &&
        SteadyMs() - unreachableSinceMs.load() > static_cast<std::int64_t>(kUnreachableHintSeconds * 1000))
        return NetworkReachability::ReachableViaLocalArea;
    return last;
}

void Http::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride.store(reachability ? static_cast<int>(*reachability) : kNoOverride);
}

void Http::NoteReachability(NetworkReachability reachability) {
    if (reachability == NetworkReachability::NotReachable) unreachableSinceMs.store(SteadyMs());
    lastReachability.store(static_cast<int>(reachability));
}

}  // namespace Engine
