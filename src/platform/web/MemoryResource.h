/*
 * Supplies the std::pmr names for Emscripten builds. Containers hold a polymorphic_allocator,
 * which forwards each request to the memory_resource it points to. The monotonic and pool
 * resources carve up blocks taken from an upstream resource, which ends at the heap unless the
 * caller chooses otherwise. Nothing here owns a resource through a pointer, so an upstream must
 * outlive the resources built on it, and a resource must outlive its containers. Only the default
 * resource pointer is atomic; the monotonic and pool resources take no locks.
 */
#pragma once
// std::pmr for the browser toolchain, whose libc++ 13 has only an unfinished experimental one: the
// memory resources, the polymorphic allocator and the container aliases the engine uses. Only the
// web build reaches this header (web/std/memory_resource); other platforms use their library's.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace std::pmr {

// The public calls forward to private virtuals that each resource overrides. A block must be given
// back with the same size and alignment it was requested with, since resources use them to find
// where it came from.
class memory_resource {
public:
    virtual ~memory_resource() = default;
    void* allocate(size_t bytes, size_t alignment = alignof(max_align_t)) { return do_allocate(bytes, alignment); }
    void deallocate(void* p, size_t bytes, size_t alignment = alignof(max_align_t)) {
        do_deallocate(p, bytes, alignment);
    }
    bool is_equal(const memory_resource& other) const noexcept { return do_is_equal(other); }

private:
    virtual void* do_allocate(size_t bytes, size_t alignment) = 0;
    virtual void do_deallocate(void* p, size_t bytes, size_t alignment) = 0;
    virtual bool do_is_equal(const memory_resource& other) const noexcept = 0;
};

inline bool operator==(const memory_resource& a, const memory_resource& b) noexcept {
    // The address check settles the common case without a virtual call.
    return &a == &b || a.is_equal(b);
}

namespace detail {

// Uses the aligned forms of new and delete throughout, because memory from aligned new must be
// released with the same alignment.
class NewDelete final : public memory_resource {
    void* do_allocate(size_t bytes, size_t alignment) override { return ::operator new(bytes, align_val_t(alignment)); }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        ::operator delete(p, bytes, align_val_t(alignment));
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

// As an upstream, this turns a fixed buffer into a hard limit: running out throws instead of
// growing.
class Null final : public memory_resource {
    void* do_allocate(size_t, size_t) override { throw bad_alloc(); }
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

// Declared early because its definition needs new_delete_resource, which in turn needs the class
// above.
inline atomic<memory_resource*>& DefaultResource() noexcept;

}  // namespace detail

inline memory_resource* new_delete_resource() noexcept {
    static detail::NewDelete resource;
    return &resource;
}

inline memory_resource* null_memory_resource() noexcept {
    static detail::Null resource;
    return &resource;
}

inline atomic<memory_resource*>& detail::DefaultResource() noexcept {
    static atomic<memory_resource*> resource{new_delete_resource()};
    return resource;
}

inline memory_resource* get_default_resource() noexcept { return detail::DefaultResource().load(); }

inline memory_resource* set_default_resource(memory_resource* r) noexcept {
    // Null restores the heap resource. The previous pointer is returned so that a caller can put
    // it back later.
    return detail::DefaultResource().exchange(r ? r : new_delete_resource());
}

// A typed, non-owning handle to a resource, fixed for the allocator's lifetime.
template <class T>
class polymorphic_allocator {
public:
    using value_type = T;

    // The default is read once, here; changing it later does not move existing containers.
    polymorphic_allocator() noexcept : resource_(get_default_resource()) {}
    polymorphic_allocator(memory_resource* r) : resource_(r) {}  // NOLINT: converts, as the standard's does
    // Containers rebind the allocator to their internal node types; this conversion keeps those
    // nodes in the same resource.
    template <class U>
    polymorphic_allocator(const polymorphic_allocator<U>& other) noexcept : resource_(other.resource()) {}
    polymorphic_allocator(const polymorphic_allocator&) = default;
    // Since the resource cannot be reassigned, a container that is assigned to keeps its own.
    polymorphic_allocator& operator=(const polymorphic_allocator&) = delete;

    T* allocate(size_t n) { return static_cast<T*>(resource_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) { resource_->deallocate(p, n * sizeof(T), alignof(T)); }

    // A container copied takes the default resource, as the standard's does.
    polymorphic_allocator select_on_container_copy_construction() const { return polymorphic_allocator(); }
    memory_resource* resource() const { return resource_; }

private:
    memory_resource* resource_;
};

template <class T, class U>
bool operator==(const polymorphic_allocator<T>& a, const polymorphic_allocator<U>& b) noexcept {
    // Containers rely on this when moving: equal resources let them take over the storage, unequal
    // ones force them to move the elements one by one.
    return *a.resource() == *b.resource();
}
template <class T, class U>
bool operator!=(const polymorphic_allocator<T>& a, const polymorphic_allocator<U>& b) noexcept {
    return !(a == b);
}

// Hands out pieces of one buffer, then of ever larger blocks from upstream; frees only all at once.
class monotonic_buffer_resource : public memory_resource {
public:
    explicit monotonic_buffer_resource(memory_resource* upstream) : upstream_(upstream) {}
    monotonic_buffer_resource(size_t initialSize, memory_resource* upstream)
        : upstream_(upstream), nextSize_(max<size_t>(initialSize, 64)) {}
    // The buffer remains the caller's and is never freed here. The first upstream block is at
    // least as large as the buffer, with a minimum of 64 bytes.
    monotonic_buffer_resource(void* buffer, size_t size, memory_resource* upstream)
        : upstream_(upstream),
          initial_(buffer),
          initialSize_(size),
          current_(buffer),
          left_(size),
          nextSize_(max<size_t>(size, 64)) {}
    monotonic_buffer_resource() : monotonic_buffer_resource(get_default_resource()) {}
    monotonic_buffer_resource(const monotonic_buffer_resource&) = delete;
    monotonic_buffer_resource& operator=(const monotonic_buffer_resource&) = delete;
    ~monotonic_buffer_resource() override { release(); }

    // Invalidates everything handed out and starts again at the initial buffer, if there is one.
    // The growth reached in nextSize_ is kept, so the next block starts at that size.
    void release() {
        while (blocks_ != nullptr) {
            // The link is read first because the header lies inside the block being freed.
            Block* next = blocks_->next;
            upstream_->deallocate(blocks_, blocks_->size, alignof(max_align_t));
            blocks_ = next;
        }
        current_ = initial_;
        left_ = initialSize_;
    }
    memory_resource* upstream_resource() const { return upstream_; }

private:
    // Header at the start of each upstream block, linking it for release and recording the size to
    // give back.
    struct Block {
        Block* next;
        size_t size;
    };

    void* do_allocate(size_t bytes, size_t alignment) override {
        // On success, align moves current_ past the padding and takes that padding off left_, so
        // only the bytes remain to subtract. At offset 5 with 100 left, 16 bytes aligned to 8
        // start at 8 and leave 81. On failure both stay unchanged.
        if (void* p = align(alignment, bytes, current_, left_)) {
            current_ = static_cast<char*>(p) + bytes;
            left_ -= bytes;
            return p;
        }
        // Leaves room for the header and the worst padding, so the second align cannot fail. With
        // an 8-byte header, 3000 bytes aligned to 16 need 3024, and the next block is at least
        // 6048. The unused tail of the old block is left until release.
        const size_t size = max(nextSize_, bytes + alignment + sizeof(Block));
        auto* block = static_cast<Block*>(upstream_->allocate(size, alignof(max_align_t)));
        *block = {blocks_, size};
        blocks_ = block;
        nextSize_ = size * 2;
        current_ = block + 1;
        left_ = size - sizeof(Block);
        void* p = align(alignment, bytes, current_, left_);
        current_ = static_cast<char*>(p) + bytes;
        left_ -= bytes;
        return p;
    }
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    memory_resource* upstream_;
    void* initial_ = nullptr;
    size_t initialSize_ = 0;
    void* current_ = nullptr;
    size_t left_ = 0;
    size_t nextSize_ = 1024;
    Block* blocks_ = nullptr;
};

struct pool_options {
    size_t max_blocks_per_chunk = 0;
    size_t largest_required_pool_block = 0;
};

// Pools of blocks by power-of-two size, each refilled from upstream in chunks; larger requests go
// straight to upstream. A block given back is reused by the next request of its size.
class unsynchronized_pool_resource : public memory_resource {
public:
    // Zero selects a limit of 4096 bytes; other values are held between 16 bytes and 1 MiB.
    unsynchronized_pool_resource(const pool_options& options, memory_resource* upstream)
        : upstream_(upstream),
          largest_(clamp<size_t>(options.largest_required_pool_block ? options.largest_required_pool_block : 4096,
                                 kSmallest, size_t{1} << 20)) {}
    explicit unsynchronized_pool_resource(memory_resource* upstream)
        : unsynchronized_pool_resource(pool_options{}, upstream) {}
    unsynchronized_pool_resource() : unsynchronized_pool_resource(get_default_resource()) {}
    unsynchronized_pool_resource(const unsynchronized_pool_resource&) = delete;
    unsynchronized_pool_resource& operator=(const unsynchronized_pool_resource&) = delete;
    ~unsynchronized_pool_resource() override { release(); }

    // The free lists point into the chunks, so they are emptied too. Oversized blocks that went
    // straight to upstream are not recorded here; their holders must give them back first.
    void release() {
        for (const Chunk& c : chunks_) upstream_->deallocate(c.memory, c.size, c.alignment);
        chunks_.clear();
        for (Free*& head : free_) head = nullptr;
    }
    memory_resource* upstream_resource() const { return upstream_; }

private:
    static constexpr size_t kSmallest = 16;
    static constexpr size_t kPools = 21;  // 16 bytes to 16 MiB
    // The link is stored in the unused block itself, so free blocks need no extra memory; 16 bytes
    // is room enough for it.
    struct Free {
        Free* next;
    };
    struct Chunk {
        void* memory;
        size_t size;
        size_t alignment;
    };

    // Rounds up to the next pool: 16 bytes gives 0, 17 gives 1 (32 bytes) and 100 gives 3 (128
    // bytes).
    static size_t PoolOf(size_t bytes) {
        size_t pool = 0;
        for (size_t size = kSmallest; size < bytes; size *= 2) ++pool;
        return pool;
    }

    void* do_allocate(size_t bytes, size_t alignment) override {
        // Counting the alignment as a size keeps a small but strictly aligned request in a block
        // large enough to honour it. Alignments beyond max_align_t go upstream, as chunks
        // guarantee no more.
        const size_t need = max(bytes, alignment);
        if (need > largest_ || alignment > alignof(max_align_t)) return upstream_->allocate(bytes, alignment);
        const size_t pool = PoolOf(need);
        const size_t block = kSmallest << pool;
        if (free_[pool] == nullptr) {
            // A chunk of a few blocks (at least 4 KiB), cut into the pool's free list.
            const size_t count = max<size_t>(4096 / block, 1);
            void* memory = upstream_->allocate(block * count, alignof(max_align_t));
            chunks_.push_back({memory, block * count, alignof(max_align_t)});
            // Filling from the back leaves the lowest address at the head, so a fresh chunk is
            // handed out in address order.
            for (size_t i = count; i-- > 0;) {
                auto* free = reinterpret_cast<Free*>(static_cast<char*>(memory) + i * block);
                free->next = free_[pool];
                free_[pool] = free;
            }
        }
        Free* taken = free_[pool];
        free_[pool] = taken->next;
        return taken;
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        // Must repeat the choice made in do_allocate exactly, or a block would land in the wrong
        // list or go to the wrong owner.
        const size_t need = max(bytes, alignment);
        if (need > largest_ || alignment > alignof(max_align_t)) {
            upstream_->deallocate(p, bytes, alignment);
            return;
        }
        const size_t pool = PoolOf(need);
        auto* free = static_cast<Free*>(p);
        // The block goes to the head, so the one freed last is reused first. Chunks return to
        // upstream only in release.
        free->next = free_[pool];
        free_[pool] = free;
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    memory_resource* upstream_;
    size_t largest_;
    Free* free_[kPools] = {};
    std::vector<Chunk> chunks_;  // from the heap: the pool's own books, not its blocks
};

// The allocator converts from a resource pointer, so these containers can be constructed with one
// directly.
template <class T>
using vector = std::vector<T, polymorphic_allocator<T>>;
template <class T>
using list = std::list<T, polymorphic_allocator<T>>;
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
using unordered_map = std::unordered_map<K, V, Hash, Equal, polymorphic_allocator<std::pair<const K, V>>>;
using string = std::basic_string<char, std::char_traits<char>, polymorphic_allocator<char>>;

}  // namespace std::pmr

#endif
