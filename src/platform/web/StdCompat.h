#pragma once
// The C++ library of the browser toolchain (emscripten 3.1.6, libc++ 13) lacks a few C++20 pieces
// the engine uses: <coroutine> (it has the coroutines TS), std::jthread and std::stop_token,
// floating-point from_chars / to_chars and make_unique_for_overwrite (<memory_resource> has a
// header of its own, MemoryResource.h). The web build includes this header in every source and
// finds web/std/ first for the missing header names; nothing here is compiled on other platforms.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

// The part of stop_token the engine uses: a shared flag that a jthread sets when it is asked to stop.
class stop_token {
public:
    stop_token() = default;
    explicit stop_token(shared_ptr<atomic<bool>> flag) : flag_(std::move(flag)) {}
    bool stop_requested() const noexcept { return flag_ && flag_->load(memory_order_acquire); }
    bool stop_possible() const noexcept { return flag_ != nullptr; }

private:
    shared_ptr<atomic<bool>> flag_;
};

class stop_source {
public:
    stop_source() : flag_(make_shared<atomic<bool>>(false)) {}
    bool request_stop() noexcept { return !flag_->exchange(true, memory_order_acq_rel); }
    bool stop_requested() const noexcept { return flag_->load(memory_order_acquire); }
    stop_token get_token() const noexcept { return stop_token(flag_); }

private:
    shared_ptr<atomic<bool>> flag_;
};

// A thread that is asked to stop and joined when it is destroyed; the function may take the token.
class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
    requires(!is_same_v<remove_cvref_t<F>, jthread>) explicit jthread(F&& f, Args&&... args) {
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>) {
            thread_ = thread(std::forward<F>(f), source_.get_token(), std::forward<Args>(args)...);
        } else {
            thread_ = thread(std::forward<F>(f), std::forward<Args>(args)...);
        }
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (this != &other) {
            Stop();
            thread_ = std::move(other.thread_);
            source_ = std::move(other.source_);
        }
        return *this;
    }
    ~jthread() { Stop(); }

    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    bool request_stop() noexcept { return source_.request_stop(); }
    stop_token get_stop_token() const noexcept { return source_.get_token(); }
    stop_source get_stop_source() const noexcept { return source_; }

private:
    void Stop() {
        if (!thread_.joinable()) return;
        source_.request_stop();
        thread_.join();
    }

    stop_source source_;
    thread thread_;
};

// Storage that the caller fills before reading: no value-initialisation of the elements.
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() { return unique_ptr<T>(new T); }

// Floating point through the C library: "%.9g" / "%.17g" read back to the same value, which is
// what the engine asks of the shortest form.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char text[32];
    const int n = snprintf(text, sizeof text, "%.17g", value);
    // The shortest of the round-tripping forms, as the standard's shortest representation.
    for (int precision = 1; precision < 17; ++precision) {
        char shorter[32];
        const int m = snprintf(shorter, sizeof shorter, "%.*g", precision, value);
        if (strtod(shorter, nullptr) == value) {
            if (m > last - first) return {last, errc::value_too_large};
            memcpy(first, shorter, static_cast<size_t>(m));
            return {first + m, errc{}};
        }
    }
    if (n > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    for (int precision = 1; precision <= 9; ++precision) {
        char shorter[32];
        const int m = snprintf(shorter, sizeof shorter, "%.*g", precision, static_cast<double>(value));
        if (strtof(shorter, nullptr) == value || precision == 9) {
            if (m > last - first) return {last, errc::value_too_large};
            memcpy(first, shorter, static_cast<size_t>(m));
            return {first + m, errc{}};
        }
    }
    return {last, errc::value_too_large};
}

namespace web_compat {

// from_chars accepts no leading space, no '+', no hex prefix and no "inf"/"nan" words beyond what
// strtod reads; the text is copied so that strtod stops at last.
template <class T>
from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const size_t length = static_cast<size_t>(last - first);
    if (length == 0 || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    char small[64];
    unique_ptr<char[]> big;
    char* text = small;
    if (length >= sizeof small) {
        big = make_unique<char[]>(length + 1);
        text = big.get();
    }
    memcpy(text, first, length);
    text[length] = '\0';
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0;  // from_chars reads the "0" and stops at the 'x'
        return {first + (digits - text) + 1, errc{}};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE || (is_same_v<T, float> && parsed != 0 && !__builtin_isinf(parsed) &&
                            __builtin_isinf(static_cast<float>(parsed)))) {
        return {stop, errc::result_out_of_range};
    }
    value = static_cast<T>(parsed);
    return {stop, errc{}};
}

}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_compat::FloatFromChars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return web_compat::FloatFromChars(first, last, value);
}

}  // namespace std

#endif
