#pragma once
// HTTP GET for the game, over libcurl's multi interface. Requests move only inside Pump(), which the
// engine calls once per frame on the game thread, so no request ever blocks a frame. Everything
// here belongs to the game thread except GetBlocking and Reachability.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkReachability.h"

namespace Engine {

class Http {
public:
    // Starts a GET of an http, https or file address. The request keeps running when the caller
    // drops it; its callback still runs.
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    // Like Get, but streams the body to destinationPath + ".download" and renames it to
    // destinationPath only when the transfer is whole, successful and not empty.
    static std::shared_ptr<HttpRequest> Download(std::string url, std::string destinationPath,
                                                 HttpOptions options = {});
    // Runs a GET to its end on the calling thread, for worker threads; the callback, if any, runs
    // there too before the return. Never call it on the game thread.
    static std::shared_ptr<HttpRequest> GetBlocking(std::string url, HttpOptions options = {});

    static void Pump();           // once per frame
    static void Shutdown();       // cancels every request; a later Get starts afresh
    static size_t ActiveCount();  // requests not yet reported by Pump

    // Desktop has no system notice: the network counts as unreachable for a short while after a
    // transfer to a non-loopback host failed to resolve or connect (until one gets through, or
    // kUnreachableHintSeconds pass, so a later attempt tries again).
    static constexpr double kUnreachableHintSeconds = 2.0;
    static NetworkReachability Reachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

private:
    friend class HttpClient;
    static void NoteReachability(NetworkReachability reachability);
};

}  // namespace Engine
