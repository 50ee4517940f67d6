#pragma once
// The page's side of one HttpRequest in the browser build: an emscripten fetch (the browser's
// XMLHttpRequest), its callbacks and, for downloads, the temporary file. file:// addresses read the
// page's own file system. Internal to the net library; included through HttpTransfer.h.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetworkReachability.h"

struct emscripten_fetch_t;

namespace Engine {

class HttpRequest;

class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest& request);
    ~HttpTransfer();  // closes the fetch (aborting it when it still runs)
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Checks the address and opens the download's temporary file; on failure fills the request's
    // error and returns false.
    bool Configure();
    // Starts the fetch; synchronous (worker threads only) runs it to its end before returning.
    void Start(bool synchronous);
    // The fetch has ended (answered, failed, or the body passed the limit) or was found too slow.
    bool Ended(std::uint64_t nowMs);
    // Fills the request from the answer and, for downloads, moves the file into place.
    void Finish();
    // Drops a cancelled transfer's partial file.
    void Abort();
    // What this transfer says about the network, or false when it says nothing (loopback, file://).
    bool ReachabilityHint(NetworkReachability& out) const;

private:
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);
    static void OnProgress(emscripten_fetch_t* fetch);
    void ReadFileAddress();
    void Fail(std::string text);

    HttpRequest& request_;
    emscripten_fetch_t* fetch_ = nullptr;
    std::vector<std::string> headerText_;         // name, value, name, value ...
    std::vector<const char*> headerPointers_;     // the same, null-terminated, as the fetch wants them
    std::unique_ptr<std::FILE, FileClose> file_;  // downloads only
    std::string tempPath_;
    std::string fileBody_;  // a file:// address's bytes
    bool isFile_ = false;
    bool ended_ = false;                // the fetch's success or error callback has run
    bool tooLarge_ = false;             // the body passed options.maxBytes
    bool tooSlow_ = false;              // slower than the options' low-speed limit
    bool loopback_ = false;             // the host is this machine: says nothing about the network
    std::uint64_t speedMarkMs_ = 0;     // start of the low-speed window
    std::uint64_t speedMarkBytes_ = 0;  // bytes received at that start
};

}  // namespace Engine
