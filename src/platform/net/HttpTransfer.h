#pragma once
// curl's side of one HttpRequest: the easy handle, its callbacks and, for downloads, the temporary
// file. Internal to the net library. The browser build has its own (HttpTransferWeb.h).
#include <string_view>

namespace Engine {

// text without the spaces, tabs and line ends around it
std::string_view TrimSpace(std::string_view text);

}  // namespace Engine

#ifdef __EMSCRIPTEN__
#include "platform/net/HttpTransferWeb.h"
#else
#include <curl/curl.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/NetworkReachability.h"

namespace Engine {

class HttpRequest;

class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets every option; on failure fills the request's error and returns false.
    bool Configure();
    CURL* Easy() const { return easy_.get(); }
    // Fills the request from curl's result; a download's file is then put in place by FinishFile.
    void Finish(CURLcode result);
    bool HasFile() const { return file_ != nullptr; }
    // Flushes a download's file to the disk and moves it under its real name, or drops it. It
    // waits on the disk, so the client runs it on its file thread; it writes only this transfer.
    void FinishFile();
    // Back on the game thread: a file that could not be put in place fails the request.
    void ApplyFileResult();
    // Drops a cancelled transfer's partial file.
    void Abort();
    // What this transfer says about the network, or false when it says nothing (loopback, file://).
    bool ReachabilityHint(CURLcode result, NetworkReachability& out) const;

    // Tests: called on the thread that finishes a download's file, before the file is flushed.
    static inline std::atomic<void (*)()> beforeFileSync{nullptr};

private:
    struct EasyCleanup {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct SlistCleanup {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    static size_t OnWrite(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    bool CloseFile();
    void Fail(std::string text);

    HttpRequest& request_;
    std::unique_ptr<CURL, EasyCleanup> easy_;
    std::unique_ptr<curl_slist, SlistCleanup> requestHeaders_;
    std::unique_ptr<std::FILE, FileClose> file_;  // downloads only
    std::string tempPath_;
    bool fileWanted_ = false;  // the answer succeeded: the file goes into place
    bool fileEmpty_ = false;   // nothing was received
    std::string fileError_;    // FinishFile's failure, applied on the game thread
    bool tooLarge_ = false;    // the body passed options.maxBytes
    std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
};

}  // namespace Engine

#endif
