#include "music/CatalogueStream.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "music/CatalogueCodec.h"
#include "platform/crypto/Crypto.h"
#include "platform/text/Utf8.h"

namespace Tonvale::BeatAudio {

namespace {

// Where a piece of bytes may be cut so that taking each part as UTF-8 gives what taking the whole
// does: before a lead byte whose sequence runs past the end. A lead byte always starts a sequence
// of its own, and no sequence before it reads past it.
size_t Utf8Cut(std::string_view bytes) {
    const size_t size = bytes.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<uint8_t>(bytes[size - back]);
        if (byte >= 0x80 && byte <= 0xBF) continue;  // a continuation: look further back
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// Taken as UTF-8 a piece at a time: invalid sequences replaced as Engine::SanitizeUtf8 does.
class Utf8Pieces {
public:
    // Appends the decided part of carry + bytes to out; at the end, all of it.
    void Take(std::string_view bytes, bool end, std::string& out) {
        carry_.append(bytes);
        const size_t cut = end ? carry_.size() : Utf8Cut(carry_);
        const std::string_view decided(carry_.data(), cut);
        if (Engine::IsValidUtf8(decided))
            out.append(decided);
        else
            out.append(Engine::SanitizeUtf8(decided));
        carry_.erase(0, cut);
    }

private:
    std::string carry_;  // at most three bytes of a sequence not yet complete
};

// The file's text as the parser reads it: pulls Base64 pieces from `read`, decodes them, and
// serves the unmasked JSON text.
class DecodedText final : public std::streambuf {
public:
    using Read = std::function<size_t(char* into, size_t room)>;  // 0 at the end
    DecodedText(Read read, uint8_t fold, size_t pieceBytes) : read_(std::move(read)), fold_(fold), raw_(pieceBytes) {}

    bool notBase64() const { return notBase64_; }
    bool sawAny() const { return sawAny_; }

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (ended_) return traits_type::eof();
            if (!Fill()) {
                ended_ = true;
                return traits_type::eof();
            }
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    // One more piece of text; false once there is none or the file is not Base64.
    bool Fill() {
        const size_t got = read_(raw_.data(), raw_.size());
        const bool end = got == 0;
        for (size_t i = 0; i < got; ++i) {
            const char c = raw_[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') base64_.push_back(c);
        }
        sawAny_ = sawAny_ || got > 0;
        // Only the file's last group may hold padding, so a group is decoded once more follows.
        size_t take = base64_.size() / 4 * 4;
        if (!end) take = take >= 4 ? take - 4 : 0;
        if (end && base64_.size() % 4 != 0) return Fail();
        const std::string_view groups(base64_.data(), take);
        if (!end && groups.find('=') != std::string_view::npos) return Fail();
        std::optional<std::vector<uint8_t>> bytes = Engine::Crypto::Base64Decode(groups);
        if (!bytes) return Fail();
        base64_.erase(0, take);
        // As the whole-file reader does: the bytes taken as UTF-8, unmasked, taken as UTF-8 again.
        masked_.clear();
        first_.Take(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), end, masked_);
        for (char& c : masked_) c = static_cast<char>(static_cast<uint8_t>(c) ^ fold_);
        text_.clear();
        second_.Take(masked_, end, text_);
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return !end || !text_.empty();
    }
    bool Fail() {
        notBase64_ = true;
        return false;
    }

    Read read_;
    uint8_t fold_;
    std::vector<char> raw_;
    std::string base64_, masked_, text_;
    Utf8Pieces first_, second_;
    bool ended_ = false, notBase64_ = false, sawAny_ = false;
};

CatalogueStream::Result Run(DecodedText& text, const CatalogueReader::Sink& sink) {
    CatalogueStream::Result result;
    std::istream in(&text);
    // The first character tells an empty file from one with text.
    if (in.peek() == std::char_traits<char>::eof() && !text.notBase64()) {
        result.outcome = text.sawAny() ? CatalogueStream::Outcome::NotJson : CatalogueStream::Outcome::Empty;
        if (text.sawAny()) result.error = "invalid JSON";
        return result;
    }
    CatalogueReader::Result parsed = CatalogueReader::ReadEntries(in, sink);
    result.numberSong = parsed.numberSong;
    if (text.notBase64()) {
        result.outcome = CatalogueStream::Outcome::NotBase64;
    } else if (!parsed.parsed || !parsed.isObject) {
        result.outcome = CatalogueStream::Outcome::NotJson;
        result.error = parsed.parsed ? "not a JSON object" : parsed.error;
    } else {
        result.outcome = CatalogueStream::Outcome::Read;
    }
    return result;
}

}  // namespace

CatalogueStream::Result CatalogueStream::ReadFile(const std::filesystem::path& path, std::string_view key,
                                                  const CatalogueReader::Sink& sink) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return {};
    DecodedText text([&](char* into, size_t room) { return std::fread(into, 1, room, file.get()); },
                     CatalogueCodec::KeyFold(key), kPieceBytes);
    return Run(text, sink);
}

CatalogueStream::Result CatalogueStream::ReadText(std::string_view fileText, std::string_view key,
                                                  const CatalogueReader::Sink& sink, size_t pieceBytes) {
    DecodedText text(
        [&](char* into, size_t room) {
            const size_t n = std::min(room, fileText.size());
            std::copy_n(fileText.data(), n, into);
            fileText.remove_prefix(n);
            return n;
        },
        CatalogueCodec::KeyFold(key), pieceBytes);
    return Run(text, sink);
}

}  // namespace Tonvale::BeatAudio
