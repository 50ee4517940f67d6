/*
 * Stores texts inside reference-counted chunks and frees a chunk when its last holder lets go.
 * Each chunk is one allocation: the Chunk record, then for each text a header, its characters and
 * a NUL. The header's distance back to the record lets a bare character pointer find its count.
 * TextArena holds one count on the chunk it is filling.
 */
#include "music/SharedText.h"

#include <cstring>
#include <new>

namespace Tonvale::BeatAudio {

namespace {
constexpr uint32_t kAlign = alignof(uint32_t);
constexpr uint32_t RoundUp(uint32_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }
}  // namespace

SharedText::Chunk* SharedText::NewChunk(uint32_t capacity) {
    void* memory = ::operator new(sizeof(Chunk) + capacity);
    auto* chunk = new (memory) Chunk();
    chunk->capacity = capacity;
    return chunk;
}

void SharedText::DropChunk(Chunk* chunk) {
    // Only the holder that takes the count from 1 to 0 goes on to free; acq_rel makes the other
    // holders' earlier uses happen before that.
    if (chunk->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    chunk->~Chunk();
    ::operator delete(chunk);
}

char* SharedText::Place(Chunk& chunk, std::string_view text) {
    // Headers must start aligned: "abcd" at offset 0 takes 8 + 4 + 1 = 13 bytes, so the next
    // header goes to 16.
    const uint32_t at = RoundUp(chunk.used);
    const auto need = static_cast<uint64_t>(sizeof(TextHeader)) + text.size() + 1;
    if (at + need > chunk.capacity) return nullptr;
    char* base = reinterpret_cast<char*>(&chunk + 1);
    auto* header = reinterpret_cast<TextHeader*>(base + at);
    header->back = static_cast<uint32_t>(sizeof(Chunk)) + at;
    header->size = static_cast<uint32_t>(text.size());
    char* chars = reinterpret_cast<char*>(header + 1);
    std::memcpy(chars, text.data(), text.size());
    chars[text.size()] = '\0';
    chunk.used = at + static_cast<uint32_t>(need);
    return chars;
}

SharedText::SharedText(std::string_view text) {
    if (text.empty()) return;
    Chunk* chunk = NewChunk(RoundUp(static_cast<uint32_t>(sizeof(TextHeader) + text.size() + 1)));
    // The chunk's initial count of 1 becomes this text's own, so there is no Retain.
    text_ = Place(*chunk, text);
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (this == &other || text_ == other.text_) return *this;
    other.Retain();
    Release();
    text_ = other.text_;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        Release();
        text_ = other.text_;
        other.text_ = nullptr;
    }
    return *this;
}

void SharedText::Release() {
    if (text_ == nullptr) return;
    DropChunk(ChunkOf());
    text_ = nullptr;
}

TextArena::~TextArena() {
    seen_.clear();
    if (chunk_ != nullptr) SharedText::DropChunk(chunk_);
}

SharedText TextArena::Add(std::string_view text) {
    if (text.empty()) return {};
    // A long text takes a chunk of its own rather than leave most of a shared one empty.
    if (text.size() > SharedText::kChunkBytes / 8) return SharedText(text);
    char* placed = chunk_ != nullptr ? SharedText::Place(*chunk_, text) : nullptr;
    if (placed == nullptr) {
        // This gives up only the arena's count; texts already handed out keep the full chunk
        // alive.
        if (chunk_ != nullptr) SharedText::DropChunk(chunk_);
        chunk_ = SharedText::NewChunk(SharedText::kChunkBytes);
        // This cannot fail: at most 8192 characters plus header and NUL go into an empty chunk of
        // 65536 bytes.
        placed = SharedText::Place(*chunk_, text);
    }
    SharedText made;
    made.text_ = placed;
    // The arena keeps its own count, so the new handle needs another.
    made.Retain();
    return made;
}

SharedText TextArena::Intern(std::string_view text) {
    if (text.empty()) return {};
    auto found = seen_.find(text);
    if (found != seen_.end()) return found->second;
    SharedText made = Add(text);
    // The key views the stored characters, not the caller's text, which may be gone by the next
    // lookup.
    seen_.emplace(made.view(), made);
    return made;
}

}  // namespace Tonvale::BeatAudio
