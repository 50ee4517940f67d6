#pragma once
// One blocking HTTP GET for the worker thread of a remote-config fetch. It uses its own easy
// handle, never the game thread's transfer machinery, and can be cancelled through a stop token.
#include <stop_token>
#include <string>

namespace Engine {

struct ConfigDownload {
    std::string body;
    std::string error;            // the transport's message; empty when an answer arrived
    long status = 0;              // HTTP status; 0 without an answer
    long retryAfterSeconds = -1;  // the answer's Retry-After in seconds; -1 when absent
    bool cancelled = false;

    static bool StartNetwork();  // global set-up of the HTTP library; safe from any thread
    static ConfigDownload Get(const std::string& url, std::stop_token stop);
};

}  // namespace Engine
