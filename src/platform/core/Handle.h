#pragma once
// Generation-checked references. Every engine object owns one slot; destroying the object bumps
// the slot's generation, so a stale handle fails Get() instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

class HandleTable {
public:
    struct Id {
        uint32_t index = 0;  // 0 is never used: a zero Id is the null handle
        uint32_t generation = 0;
        constexpr bool operator==(const Id&) const = default;
    };

    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id);
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Base of everything a handle can point at (objects and components).
class Object {
public:
    Object() : id_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleTable::Id HandleId() const { return id_; }

private:
    HandleTable::Id id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : id_(target ? target->HandleId() : HandleTable::Id{}) {}  // NOLINT: implicit on purpose
    Handle(T& target) : id_(target.HandleId()) {}                                // NOLINT

    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id_(other.RawId()) {}  // NOLINT: upcast

    T* Get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    HandleTable::Id RawId() const { return id_; }

private:
    HandleTable::Id id_{};
};

}  // namespace Engine
