#pragma once
// Text that many catalogue entries hold alike (artists, genres, styles, regions): entries read
// through one TextPool share one copy of each distinct text, so a large catalogue keeps a pointer
// per entry instead of a string. Reads as a const std::string&; the empty text holds nothing.
// Copies share; assigning a new text replaces the entry's own reference only.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tonvale::BeatAudio {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT(google-explicit-constructor): assigned like a string
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT(google-explicit-constructor)

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)
    bool empty() const { return !text_; }
    // The same copy of a text, not only the same letters.
    bool SharesWith(const SharedText& other) const { return text_ && text_ == other.text_; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

private:
    friend class TextPool;
    explicit SharedText(std::shared_ptr<const std::string> shared) : text_(std::move(shared)) {}
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> text_;  // null for the empty text
};

// Hands out one SharedText per distinct text. Used while a catalogue is read, then dropped: the
// texts live on in the entries that hold them.
class TextPool {
public:
    SharedText Intern(std::string_view text) {
        if (text.empty()) return {};
        auto found = texts_.find(text);
        if (found != texts_.end()) return SharedText(found->second);
        auto shared = std::make_shared<const std::string>(text);
        texts_.emplace(std::string_view(*shared), shared);
        return SharedText(std::move(shared));
    }

private:
    std::unordered_map<std::string_view, std::shared_ptr<const std::string>> texts_;  // keys view the values
};

}  // namespace Tonvale::BeatAudio
