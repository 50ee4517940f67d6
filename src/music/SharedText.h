#pragma once
// An immutable catalogue text held by one pointer. The characters live in a chunk: a text made on
// its own has a chunk of its own, while the texts of a catalogue read through one TextArena are
// packed into a few large chunks, so a large catalogue makes no allocation per entry. Every
// SharedText keeps its chunk alive (a shared count per chunk), so a copy taken out of the
// catalogue stays valid after the catalogue is gone. Copies share; the empty text holds nothing.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tonvale::BeatAudio {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text);                                           // NOLINT(google-explicit-constructor)
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT(google-explicit-constructor)
    SharedText(const SharedText& other) noexcept : text_(other.text_) { Retain(); }
    SharedText(SharedText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText() { Release(); }

    std::string_view view() const { return text_ ? std::string_view(text_, Header()->size) : std::string_view(); }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }        // NOLINT(google-explicit-constructor)
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
    const char* c_str() const { return text_ ? text_ : ""; }
    size_t size() const { return text_ ? Header()->size : 0; }
    bool empty() const { return text_ == nullptr; }
    bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return view().ends_with(suffix); }
    // The same copy of a text, not only the same letters.
    bool SharesWith(const SharedText& other) const { return text_ != nullptr && text_ == other.text_; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.view() == b.view();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.view() == b; }
    friend std::string operator+(const SharedText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const SharedText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const SharedText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(std::string a, const SharedText& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const SharedText& b) { return std::string(a).append(b.view()); }
    friend std::filesystem::path operator/(const std::filesystem::path& folder, const SharedText& name) {
        return folder / name.view();
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

    // How many bytes the texts of one chunk may take; longer texts get a chunk of their own.
    static constexpr uint32_t kChunkBytes = 64 * 1024;

private:
    friend class TextArena;
    // Before each text's characters; the characters end with a NUL.
    struct TextHeader {
        uint32_t back;  // bytes from the chunk's start to this header
        uint32_t size;  // characters
    };
    struct Chunk {
        std::atomic<uint32_t> refs{1};
        uint32_t used = 0;      // bytes taken after the chunk record
        uint32_t capacity = 0;  // bytes after the chunk record
    };
    const TextHeader* Header() const { return reinterpret_cast<const TextHeader*>(text_) - 1; }
    Chunk* ChunkOf() const {
        auto* header = reinterpret_cast<const char*>(Header());
        return reinterpret_cast<Chunk*>(const_cast<char*>(header - Header()->back));
    }
    void Retain() const {
        if (text_) ChunkOf()->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release();
    // Room for a text of size characters with its header, or null.
    static char* Place(Chunk& chunk, std::string_view text);
    static Chunk* NewChunk(uint32_t capacity);
    static void DropChunk(Chunk* chunk);

    const char* text_ = nullptr;  // the first character; null for the empty text
};

// Packs the texts of one catalogue read into shared chunks. Intern gives one copy of each distinct
// text (artists, genres, styles); Add packs a text that entries do not repeat (titles, file
// names). Used while a catalogue is read, then dropped: the texts live on in the entries.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;
    ~TextArena();

    SharedText Add(std::string_view text);
    SharedText Intern(std::string_view text);

private:
    SharedText::Chunk* chunk_ = nullptr;                     // the chunk being filled; one count held
    std::unordered_map<std::string_view, SharedText> seen_;  // keys view the values
};

}  // namespace Tonvale::BeatAudio
