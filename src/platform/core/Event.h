#pragma once
// Class-wide typed events. Handlers added while the event is raised are first called on the
// next raise; handlers removed while it is raised are not called again, even later in this raise.
// No behaviour may depend on the order in which handlers subscribed: what must happen first is
// handed in or wired explicitly. EventOrder lets a test raise every event's handlers in another
// order to show it.
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace Engine {

using EventToken = uint64_t;

struct EventOrder {
    // 0: subscription order. Any other seed: each raise calls its handlers in an order drawn from
    // the seed and the raise's number (every handler once).
    static inline uint64_t shuffleSeed = 0;
};

template <class... Args>
class Event {
public:
    EventToken Subscribe(std::function<void(Args...)> handler) {
        EventToken token = nextToken_++;
        entries_.push_back(std::make_unique<Entry>(Entry{token, std::move(handler), false}));
        return token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& e : entries_)
            if (e->token == token) e->removed = true;
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = entries_.size();  // later additions wait for the next raise
        // The walk a * i + b (mod count), with a coprime to count, visits every index once.
        size_t step = 1, start = 0;
        if (EventOrder::shuffleSeed != 0 && count > 1) {
            uint64_t x = (EventOrder::shuffleSeed + ++raises_) * 0x9E3779B97F4A7C15ull;
            x ^= x >> 29;
            start = static_cast<size_t>(x % count);
            step = 1 + static_cast<size_t>((x >> 32) % count);
            while (std::gcd(step, count) != 1) ++step;
        }
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so one stays put while its handler adds subscribers.
            Entry& entry = *entries_[(start + step * i) % count];
            if (!entry.removed) entry.handler(args...);
        }
        if (--raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_) e->removed = true;
        if (raising_ == 0) Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        EventToken token;
        std::function<void(Args...)> handler;
        bool removed;
    };
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    EventToken nextToken_ = 1;
    int raising_ = 0;
    uint64_t raises_ = 0;
};

}  // namespace Engine
