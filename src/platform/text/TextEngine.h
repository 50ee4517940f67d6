#pragma once
// Lays out labels in every language of the game and keeps the glyph atlas they draw from.
// One instance, created by the app. Layouts are cached (least recently used first out), so a
// label laid out again with the same text and options costs a lookup and allocates nothing. The
// cache's entries, index and layouts take their storage from an arena reserved at Init, so a
// frame that lays many labels out anew (a resize) allocates nothing until the arena is used up;
// past it they fall back to the heap.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/AtlasPage.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextOptions.h"

namespace Engine {

class FontSet;
class GlyphAtlas;
class TextShaper;

struct TextEngineSettings {
    int atlasPageSize = 1024;                // pixels per side of each atlas page
    int atlasReservedPages = 2;              // pages taken at Init
    int atlasGlyphCapacity = 8192;           // glyphs the atlas's table holds before it grows
    std::size_t cacheCapacity = 4096;        // layouts kept; the least recently used goes first
    std::size_t cacheArenaBytes = 8u << 20;  // reserved for the cache (pages are touched as used)
};

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Opens the fonts in fontsFolder (CJK faces wait until a label needs them). False, with an
    // error line, when the Latin face cannot be opened; Layout then returns empty layouts.
    bool Init(const std::string& fontsFolder, const TextEngineSettings& settings = {});
    bool IsReady() const { return ready_; }

    // The layout of text under options. The reference stays valid until a later Layout call
    // evicts it from the cache or Clear is called, so callers look it up again each frame.
    const TextLayout& Layout(std::string_view text, const TextOptions& options);
    // Lays text out into the caller's layout, bypassing the cache: for a label whose text changes
    // all the time (a score), so reusing `out` allocates nothing once its vectors have grown and
    // its glyphs are in the atlas.
    void LayoutInto(std::string_view text, const TextOptions& options, TextLayout& out);

    int PageCount() const;
    const AtlasPage& Page(int index) const;
    void ClearPageDirty(int index);  // the renderer uploaded the page

    // True once the face behind id has been opened.
    bool IsFontLoaded(FontId id) const;

    // A packaged font file that is cut to the game's own texts (fonts/full-faces.txt) and whose
    // whole version a label has needed since: its name and the whole one's address, each once.
    bool TakeWantedFontFile(std::string& file, std::string& address);
    // The player reads language (a BCP 47 tag): a CJK one wants its face's whole file at once, as
    // its players meet titles and names that the cut lacks.
    void WantWholeFontsFor(std::string_view language);
    // Draws file's faces from path from now on, and lays every label out again (layouts already
    // handed out stay drawable). False, with a warning, when path does not open.
    bool AddFontFile(const std::string& file, const std::string& path);
    // Changes whenever a face is replaced: a label laid out under another value lays out again.
    std::uint32_t FontGeneration() const { return fontGeneration_; }

    void ClearCache();
    std::size_t CacheSize() const { return cache_ ? cache_->entries.size() : 0; }
    std::uint64_t CacheMisses() const { return misses_; }

private:
    struct Entry {
        explicit Entry(std::pmr::memory_resource* storage) : text(storage), layout(storage) {}
        std::uint64_t hash = 0;
        std::pmr::string text;
        TextOptions options;
        TextLayout layout;
    };
    // Resources first, so the containers that draw on them are destroyed before them.
    struct Cache {
        explicit Cache(std::size_t arenaBytes);
        std::unique_ptr<std::byte[]> arena;
        std::pmr::monotonic_buffer_resource arenaResource;  // the arena, then the heap
        std::pmr::unsynchronized_pool_resource pool;        // reuses what evicted entries free
        std::pmr::list<Entry> entries;                      // most recently used first
        std::pmr::unordered_map<std::uint64_t, std::pmr::list<Entry>::iterator> index;
    };

    static std::uint64_t Hash(std::string_view text, const TextOptions& options);

    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextShaper> shaper_;
    std::unique_ptr<Cache> cache_;
    std::size_t capacity_ = 4096;
    std::uint64_t misses_ = 0;
    std::uint32_t fontGeneration_ = 0;
    bool ready_ = false;
    TextLayout empty_;
};

}  // namespace Engine
