#pragma once
// One console line joined from pieces in a buffer on the stack, so writing an event or a tagged
// line in the middle of play allocates nothing. A line longer than the buffer moves, whole, to
// the heap: it is never cut.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace Tonvale {

class LogLine {
public:
    static constexpr size_t kCapacity = 512;

    LogLine& Add(std::string_view piece) {
        if (!heap_.empty() || size_ + piece.size() > kCapacity) {
            if (heap_.empty()) heap_.assign(stack_.data(), size_);
            heap_.append(piece);
            return *this;
        }
        std::memcpy(stack_.data() + size_, piece.data(), piece.size());
        size_ += piece.size();
        return *this;
    }

    // Every occurrence of `from` becomes `to`.
    void Replace(char from, char to) {
        char* text = heap_.empty() ? stack_.data() : heap_.data();
        const size_t n = heap_.empty() ? size_ : heap_.size();
        for (size_t i = 0; i < n; ++i)
            if (text[i] == from) text[i] = to;
    }

    std::string_view View() const { return heap_.empty() ? std::string_view(stack_.data(), size_) : heap_; }

private:
    std::array<char, kCapacity> stack_;
    size_t size_ = 0;
    std::string heap_;  // only for a line longer than the stack buffer
};

}  // namespace Tonvale
