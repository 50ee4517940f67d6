/*
 * Judges downloaded files, answering with an empty string or the first problem found. The audio
 * check goes from cheap to costly: file size, a look at the container's first and last bytes, then
 * a full decode and a test of the length. An instance runs one such check on its own thread,
 * stores the answer, then raises a flag for whoever waits on it. The instance must live until its
 * thread ends, so destroying it waits for the check.
 */
#include "music/engine/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "music/BeatMapCheck.h"
#include "music/CatalogueCodec.h"
#include "music/SongData.h"
#include "music/engine/FileController.h"
#include "platform/audio/SoundFile.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kDecodeChunkFrames = 4096;
// For 1,000,000 announced frames, 995,000 decoded ones pass and 985,000 count as cut.
constexpr double kCutTolerance = 0.99;           // decoded frames below this share of the announced count: cut
constexpr std::streamoff kOggTailBytes = 65536;  // an Ogg page is at most 65,307 bytes

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

// Bytes [offset, offset + count) of the file, fewer at its end.
std::string ReadRange(const fs::path& path, std::streamoff offset, std::streamoff count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string bytes(static_cast<size_t>(count), '\0');
    in.read(bytes.data(), count);
    // gcount tells how much was really read, so a file that cannot be opened gives an empty string
    // and a short one gives only its own bytes.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The caller must make sure that four bytes exist from at onwards. Bytes 24 08 00 00 (hex) give
// 0x0824, or 2084. Going through unsigned char stops a byte of 0x80 or more from spreading its
// sign over the higher bits.
std::uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// A container whose own bookkeeping says the file goes on past its end.
std::string ContainerCut(const fs::path& path, std::uint64_t size) {
    const std::string head = ReadRange(path, 0, 12);
    if (head.size() == 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WAVE") {
        // The RIFF size field leaves out the 8 bytes of the tag and the field itself, so a field
        // of 2084 announces 2092 bytes. The sum is 64-bit, so a field near the 32-bit maximum does
        // not wrap. Extra bytes after the announced end are accepted.
        const std::uint64_t announced = std::uint64_t{LittleEndian32(head, 4)} + 8;
        if (size < announced) {
            return "the file is cut: " + std::to_string(size) + " bytes of the " + std::to_string(announced) +
                   " its WAV header announces";
        }
    } else if (head.starts_with("OggS")) {
        // The window is longer than the largest page, so the header of a complete last page falls
        // inside it; a smaller file is read from its start.
        const std::streamoff from = std::max<std::streamoff>(0, static_cast<std::streamoff>(size) - kOggTailBytes);
        const std::string tail = ReadRange(path, from, kOggTailBytes);
        const size_t page = tail.rfind("OggS");
        // Byte 5 of a page header holds the flags; 0x04 marks the stream's last page.
        if (page == std::string::npos || page + 5 >= tail.size() ||
            (static_cast<unsigned char>(tail[page + 5]) & 0x04) == 0)
            return "the file is cut: its Ogg stream has no last page";
    }
    return {};
}

}  // namespace

std::string ContentCheck::AnswerProblem(const Engine::HttpRequest& request) {
    std::string type = request.Header("Content-Type");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only the start is compared, so a type followed by parameters such as "; charset=utf-8" still
    // matches. The message quotes the header with its own capitals.
    if (type.starts_with("text/html") || type.starts_with("application/xhtml"))
        return "the server answered with a web page (" + request.Header("Content-Type") + "), not the file";
    return {};
}

std::string ContentCheck::CatalogueProblem(const fs::path& path, std::string_view key) {
    const std::string text = Engine::Files::ReadText(path);
    if (text.empty()) return "the catalogue is empty";
    std::optional<ListSong> catalogue = CatalogueCodec::Decode(text, key);
    if (!catalogue) return "the catalogue does not decode with the catalogue key";
    if (catalogue->listSong.empty()) return "the catalogue lists no songs";
    return {};
}

std::string ContentCheck::BeatMapProblem(const fs::path& path) {
    const std::string stored = Engine::Files::ReadText(path);
    if (stored.empty()) return "the beat map is empty";
    const std::string text = FileController::DecryptIfNeeded(stored);
    // The stored text was not empty, so an empty result here comes from deciphering.
    if (text.empty()) return "the beat map cannot be deciphered";
    return BeatMapCheck::TextProblem(text, true);
}

std::string ContentCheck::BeatsPastTheAudio(const fs::path& beatPath, const fs::path& audioPath) {
    std::optional<Data::SongData> record = Data::SongData::FromText(
        FileController::DecryptIfNeeded(Engine::Files::ReadText(beatPath)));
    Engine::SoundFile file;
    std::string reason;
    if (!record || !file.Open(audioPath.string(), reason) || file.Rate() <= 0) return {};
    // Inactive nodes are skipped, and a map with no active node keeps 0 and passes. With 180 s of
    // audio, a last beat at 181 s is accepted and one at 181.5 s is refused.
    float lastBeat = 0.0f;
    for (const Data::NodeData& node : record->nodesEasy)
        if (node.isActive) lastBeat = std::max(lastBeat, node.Appear);
    const double seconds = static_cast<double>(file.Frames()) / file.Rate();
    if (lastBeat <= seconds + kBeatPastEndSeconds) return {};
    return "the last beat falls at " + Seconds(lastBeat) + " s, after the end of the " + Seconds(seconds) +
           " s audio: " + std::string(kAudioCut);
}

std::string ContentCheck::AudioProblem(const fs::path& path, const ContentLimits& limits) {
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    if (error || size == 0) return "the audio file is empty";
    if (std::string cut = ContainerCut(path, size); !cut.empty()) return cut;
    Engine::SoundFile file;
    std::string reason;
    if (!file.Open(path.string(), reason)) return "the audio cannot be decoded: " + reason;
    // Two floats per frame, left and right: 4096 frames need 8192 floats.
    std::vector<float> scratch(static_cast<size_t>(kDecodeChunkFrames) * 2);
    std::int64_t decoded = 0;
    // The whole file is decoded because opening it proves only that its beginning is readable;
    // zero or a negative count ends the loop.
    for (std::int64_t got; (got = file.ReadStereo(scratch.data(), kDecodeChunkFrames)) > 0;) decoded += got;
    if (decoded == 0 || file.Rate() <= 0) return "the audio holds no sound";
    // A decoder that announces no frame count skips this test, leaving the length limits below to
    // judge the file.
    if (file.Frames() > 0 && static_cast<double>(decoded) < kCutTolerance * static_cast<double>(file.Frames())) {
        return "the file is cut: it decodes to " + std::to_string(decoded) + " of the " +
               std::to_string(file.Frames()) + " frames it announces";
    }
    // Length comes from the frames really decoded, not the announced count: 7,938,000 frames at
    // 44,100 per second make 180 s.
    const double seconds = static_cast<double>(decoded) / file.Rate();
    if (seconds < limits.minAudioSeconds)
        return "the audio lasts " + Seconds(seconds) + " s, shorter than the " + Seconds(limits.minAudioSeconds) +
               " s of a song";
    if (seconds > limits.maxAudioSeconds)
        return "the audio lasts " + Seconds(seconds) + " s, longer than the " + Seconds(limits.maxAudioSeconds) +
               " s allowed";
    return {};
}

std::shared_ptr<ContentCheck> ContentCheck::Start(std::function<std::string()> check) {
    // The content pass phrase is settled here, on the calling thread, before a worker reads it.
    FileController::CheckPass();
    return std::make_shared<ContentCheck>(std::move(check));
}

// The thread starts while the object is still being built, so worker_ must stay the last member:
// problem_ and done_ then exist before the worker writes to them.
ContentCheck::ContentCheck(std::function<std::string()> check)
    : worker_([this, check = std::move(check)] {
          problem_ = check();
          // The release store pairs with the acquire load in IsDone, so a thread that sees the
          // flag set also sees the finished problem_.
          done_.store(true, std::memory_order_release);
      }) {}

// Joining is required: destroying a std::thread that is still joinable ends the program.
ContentCheck::~ContentCheck() { worker_.join(); }

}  // namespace Tonvale::BeatAudio
