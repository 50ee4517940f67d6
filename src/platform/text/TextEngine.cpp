/*
 * Answers requests for laid-out text from a cache and has the shaper build what is missing. Init
 * must succeed first: it makes the font set, atlas, cache and shaper, and ready_ guards the calls
 * that need the shaper. Layout hashes text and options, looks the hash up in the index, and moves
 * a hit to the front of the entry list or fills the front entry anew on a miss. Entries and index
 * records are kept one to one, so the back of the list can be evicted by its hash.
 */
#include "platform/text/TextEngine.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/text/FontSet.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextShaper.h"

namespace Engine {

namespace {

// FNV-1a, 64 bits.
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof(T));
    }
};

// Blocks up to this size are pooled and reused; a long page of help text stays under it.
constexpr std::size_t kLargestPooledBlock = 256u << 10;

// Larger blocks bypass the pools and go straight to the arena, a monotonic resource that takes
// nothing back until the cache is destroyed.
std::pmr::pool_options PoolOptions() {
    std::pmr::pool_options options;
    options.largest_required_pool_block = kLargestPooledBlock;
    return options;
}

}  // namespace

TextEngine::Cache::Cache(std::size_t arenaBytes)
    : arena(std::make_unique_for_overwrite<std::byte[]>(arenaBytes)),
      arenaResource(arena.get(), arenaBytes, std::pmr::new_delete_resource()),
      pool(PoolOptions(), &arenaResource),
      entries(&pool),
      index(&pool) {}

// Defined here because the unique_ptr members need the complete FontSet, GlyphAtlas and
// TextShaper, which the header only declares.
TextEngine::TextEngine() = default;
TextEngine::~TextEngine() = default;

bool TextEngine::Init(const std::string& fontsFolder, const TextEngineSettings& settings) {
    // The old shaper was built on the font set and atlas replaced below, so it must go first.
    shaper_.reset();
    cache_.reset();
    fonts_ = std::make_unique<FontSet>();
    atlas_ = std::make_unique<GlyphAtlas>(settings.atlasPageSize, settings.atlasReservedPages,
                                          settings.atlasGlyphCapacity);
    capacity_ = std::max<std::size_t>(settings.cacheCapacity, 1);
    cache_ = std::make_unique<Cache>(std::max<std::size_t>(settings.cacheArenaBytes, 4096));
    cache_->index.reserve(capacity_);
    ready_ = fonts_->Init(fontsFolder);
    if (ready_) shaper_ = std::make_unique<TextShaper>(*fonts_, *atlas_);
    return ready_;
}

// Fields are hashed one by one, so padding between them cannot give equal options different
// hashes.
std::uint64_t TextEngine::Hash(std::string_view text, const TextOptions& options) {
    Hasher hasher;
    hasher.Bytes(text.data(), text.size());
    hasher.Value(options.fontSize);
    hasher.Value(options.width);
    hasher.Value(options.height);
    hasher.Value(options.horizontalAlignment);
    hasher.Value(options.verticalAlignment);
    hasher.Value(options.wrap);
    hasher.Value(options.overflow);
    hasher.Value(options.bestFit);
    hasher.Value(options.minSize);
    hasher.Value(options.maxSize);
    hasher.Value(options.lineSpacing);
    hasher.Value(options.direction);
    hasher.Bytes(options.language.data(), options.language.size());
    hasher.Value(options.bold);
    return hasher.value;
}

const TextLayout& TextEngine::Layout(std::string_view text, const TextOptions& options) {
    if (!ready_) return empty_;
    auto& entries = cache_->entries;
    auto& index = cache_->index;
    const std::uint64_t hash = Hash(text, options);
    auto found = index.find(hash);
    if (found != index.end()) {
        Entry& entry = *found->second;
        if (entry.text == text && entry.options.SameLayout(options)) {
            // Splicing relinks the node without copying it, so the iterator in the index and
            // references to the layout stay valid.
            entries.splice(entries.begin(), entries, found->second);
            return entry.layout;
        }
        // A hash collision: the newcomer takes the slot.
        entries.erase(found->second);
        index.erase(found);
    }

    ++misses_;
    if (entries.size() >= capacity_) {
        // Reuse the oldest entry's storage: its vectors keep their capacity.
        index.erase(entries.back().hash);
        // The index record had to go while the entry still held its old hash, which is overwritten
        // below. A reference handed out earlier for this entry will show the new label's layout.
        entries.splice(entries.begin(), entries, std::prev(entries.end()));
    } else {
        // Entry declares no allocator_type, so the list does not pass its own resource on; without
        // this argument the text and layout could not draw on the pool.
        entries.emplace_front(&cache_->pool);
    }
    Entry& entry = entries.front();
    entry.hash = hash;
    entry.text.assign(text);
    entry.options = options;
    shaper_->Build(text, options, entry.layout);
    index.emplace(hash, entries.begin());
    return entry.layout;
}

void TextEngine::LayoutInto(std::string_view text, const TextOptions& options, TextLayout& out) {
    if (!ready_) {
        out.Clear();
        return;
    }
    shaper_->Build(text, options, out);
}

int TextEngine::PageCount() const { return atlas_ ? atlas_->PageCount() : 0; }

const AtlasPage& TextEngine::Page(int index) const { return atlas_->Page(index); }

void TextEngine::ClearPageDirty(int index) { atlas_->Page(index).ClearDirty(); }

bool TextEngine::IsFontLoaded(FontId id) const { return fonts_ && fonts_->IsLoaded(id); }

bool TextEngine::TakeWantedFontFile(std::string& file, std::string& address) {
    return ready_ && fonts_->TakeWantedFile(file, address);
}

void TextEngine::WantWholeFontsFor(std::string_view language) {
    const FontId face = FontSet::CjkFaceForLanguage(language);
    if (ready_ && face != FontId::Count) fonts_->WantWholeFile(face);
}

bool TextEngine::AddFontFile(const std::string& file, const std::string& path) {
    if (!ready_ || !fonts_->UseFile(file, path)) return false;
    // Cached layouts were shaped with the replaced face, so they are dropped, and the new
    // generation tells callers that keep their own layouts to rebuild them. This happens only
    // after UseFile succeeds, so a failed replacement costs no cached layout.
    ClearCache();
    ++fontGeneration_;
    return true;
}

void TextEngine::ClearCache() {
    if (!cache_) return;
    cache_->entries.clear();
    cache_->index.clear();
}

}  // namespace Engine
