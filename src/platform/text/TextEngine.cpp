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

}  // namespace

TextEngine::TextEngine() = default;
TextEngine::~TextEngine() = default;

bool TextEngine::Init(const std::string& fontsFolder, const TextEngineSettings& settings) {
    ClearCache();
    shaper_.reset();
    fonts_ = std::make_unique<FontSet>();
    atlas_ = std::make_unique<GlyphAtlas>(settings.atlasPageSize);
    capacity_ = std::max<std::size_t>(settings.cacheCapacity, 1);
    index_.reserve(capacity_);
    ready_ = fonts_->Init(fontsFolder);
    if (ready_) shaper_ = std::make_unique<TextShaper>(*fonts_, *atlas_);
    return ready_;
}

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
    const std::uint64_t hash = Hash(text, options);
    auto found = index_.find(hash);
    if (found != index_.end()) {
        Entry& entry = *found->second;
        if (entry.text == text && entry.options.SameLayout(options)) {
            entries_.splice(entries_.begin(), entries_, found->second);
            return entry.layout;
        }
        // A hash collision: the newcomer takes the slot.
        entries_.erase(found->second);
        index_.erase(found);
    }

    ++misses_;
    if (entries_.size() >= capacity_) {
        // Reuse the oldest entry's storage: its vectors keep their capacity.
        index_.erase(entries_.back().hash);
        entries_.splice(entries_.begin(), entries_, std::prev(entries_.end()));
    } else {
        entries_.emplace_front();
    }
    Entry& entry = entries_.front();
    entry.hash = hash;
    entry.text.assign(text);
    entry.options = options;
    shaper_->Build(text, options, entry.layout);
    index_.emplace(hash, entries_.begin());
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
    ClearCache();
    ++fontGeneration_;
    return true;
}

void TextEngine::ClearCache() {
    entries_.clear();
    index_.clear();
}

}  // namespace Engine
