#pragma once
// One GET (http, https or file address) in flight or finished. Http::Get hands it out; Http::Pump
// moves it on. Everything here is read on the game thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/net/HttpOptions.h"

namespace Engine {

class HttpTransfer;

class HttpRequest final : public AsyncOperation {
    struct Key {
        explicit Key() = default;
    };

public:
    HttpRequest(Key, std::string url, HttpOptions options, std::string destinationPath);
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const override { return done_; }  // finished, failed or cancelled
    // Received / Content-Length while running (kept below 1, 0 when the length is unknown); 1 when done.
    float Progress() const override;

    bool Succeeded() const { return done_ && succeeded_; }
    // Done and not succeeded: the transfer failed, the status was 400 or more, or it was cancelled.
    bool IsError() const { return done_ && !succeeded_; }
    bool IsCancelled() const { return cancelled_; }
    long StatusCode() const { return status_; }  // 0 when no HTTP answer (file addresses, transport failure)
    // The platform's error text: curl's message, or the status line ("HTTP/1.1 404 Not Found").
    // Empty unless IsError().
    const std::string& Error() const { return error_; }

    const std::string& Url() const { return url_; }
    const std::string& Text() const { return body_; }  // empty for Http::Download
    std::span<const std::uint8_t> Bytes() const;
    std::uint64_t ReceivedBytes() const { return received_; }
    // Response headers of the final answer; names match without regard to letter case.
    std::string Header(std::string_view name) const;  // empty when absent
    bool HasHeader(std::string_view name) const;
    const std::vector<HttpHeader>& Headers() const;
    const std::string& DestinationPath() const { return destinationPath_; }  // Http::Download only

    // Stops the transfer at once: IsDone() and IsError() become true, the callback is not called.
    void Cancel();

private:
    friend class HttpClient;
    friend class HttpTransfer;

    const HttpHeader* FindHeader(std::string_view name) const;
    std::string_view StatusLine() const { return std::string_view(headerText_).substr(0, statusLength_); }
    void MarkCancelled();

    std::string url_;
    HttpOptions options_;
    std::string destinationPath_;             // empty: keep the body in memory
    std::unique_ptr<HttpTransfer> transfer_;  // curl's side; released when the request ends

    std::string body_;
    // The final answer's status line ("HTTP/1.1 200 OK") and header lines as they came, one a line.
    // Kept raw in room taken at the start, since they arrive inside a pump that may be a frame of
    // play; split into headers_ only when first asked for.
    std::string headerText_;
    size_t statusLength_ = 0;
    mutable std::vector<HttpHeader> headers_;
    mutable bool headersSplit_ = false;
    std::string error_;
    long status_ = 0;
    std::uint64_t received_ = 0;
    std::int64_t expected_ = -1;  // Content-Length; -1 when unknown
    bool done_ = false;
    bool succeeded_ = false;
    bool cancelled_ = false;
};

}  // namespace Engine
