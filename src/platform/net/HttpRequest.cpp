#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/net/HttpTransfer.h"

namespace Engine {
namespace {

// Progress of a running request stays below this, so a caller showing whole percent never shows
// 100 before the request has really ended.
constexpr float kRunningProgressLimit = 0.99f;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

HttpRequest::HttpRequest(Key, std::string url, HttpOptions options, std::string destinationPath)
    : url_(std::move(url)), options_(std::move(options)), destinationPath_(std::move(destinationPath)) {}

HttpRequest::~HttpRequest() = default;

float HttpRequest::Progress() const {
    if (done_) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    return std::min(static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)),
                    kRunningProgressLimit);
}

std::span<const std::uint8_t> HttpRequest::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

const std::vector<HttpHeader>& HttpRequest::Headers() const {
    if (headersSplit_) return headers_;
    // Asked while the answer still comes in: split what is there, and again next time.
    headers_.clear();
    headersSplit_ = done_;
    std::string_view rest = std::string_view(headerText_).substr(statusLength_);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Lines are stored trimmed, each with its colon.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        headers_.push_back(
            {std::string(TrimSpace(line.substr(0, colon))), std::string(TrimSpace(line.substr(colon + 1)))});
    }
    return headers_;
}

const HttpHeader* HttpRequest::FindHeader(std::string_view name) const {
    for (const HttpHeader& header : Headers()) {
        if (EqualsIgnoreCase(header.name, name)) return &header;
    }
    return nullptr;
}

std::string HttpRequest::Header(std::string_view name) const {
    const HttpHeader* header = FindHeader(name);
    return header ? header->value : std::string();
}

bool HttpRequest::HasHeader(std::string_view name) const { return FindHeader(name) != nullptr; }

void HttpRequest::Cancel() {
    // The client takes the transfer out of curl on its next pump; until then the write callback
    // refuses further data.
    if (!done_) MarkCancelled();
}

void HttpRequest::MarkCancelled() {
    done_ = true;
    succeeded_ = false;
    cancelled_ = true;
    error_ = "Request cancelled";
    options_.onComplete = nullptr;
}

}  // namespace Engine
