#pragma once
// Class-wide typed events. Handlers added while the event is raised are first called on the
// next raise; handlers removed while it is raised are not called again, even later in this raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using EventToken = uint64_t;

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
        size_t count = entries_.size();  // later additions wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so one stays put while its handler adds subscribers.
            Entry& entry = *entries_[i];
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
};

}  // namespace Engine
