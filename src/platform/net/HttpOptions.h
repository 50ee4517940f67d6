#pragma once
// The option bag of one request. A default-constructed value is the usual GET.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class HttpRequest;

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpOptions {
    long connectTimeoutMs = 10000;  // ms allowed to reach the server
    long timeoutMs = 0;             // ms for the whole transfer; 0 = no limit
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds in a row fails, so a server
    // that accepts and then sends nothing cannot hold a request for ever. 0 in either: no check.
    long lowSpeedBytesPerSecond = 0;
    long lowSpeedSeconds = 0;
    std::uint64_t maxBytes = 0;  // a body larger than this fails the transfer; 0 = no limit
    // Room taken for an in-memory body when the request starts, so an answer of up to this size
    // arriving in a frame of play grows nothing. 0: the body grows as it comes.
    std::uint64_t expectedBytes = 0;
    bool followRedirects = true;      // http and https redirects only, at most 20
    std::vector<HttpHeader> headers;  // extra request headers
    // Runs once on the game thread, inside Http::Pump, when the request has finished or failed.
    // Not called after Cancel() or Http::Shutdown().
    std::function<void(HttpRequest&)> onComplete;
};

}  // namespace Engine
