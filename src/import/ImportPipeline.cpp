/*
 * Turns an audio file chosen by the player into a stored song with a beat map, cover colours and a
 * difficulty. RunImport does the quick checks first (readable, song count, length, disk space),
 * then builds the map, the audio copy and the record in a part folder, and lastly commits that
 * folder to OwnSongStore. A failure at any step returns an outcome with a problem and a reason,
 * and once the part folder is in use it is removed too. The control object carries progress out
 * and the cancel request in.
 */
#include "import/ImportPipeline.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "music/HardSong.h"
#include "music/OwnSongIds.h"
#include "music/engine/ContentCheck.h"
#include "platform/audio/SoundFile.h"
#include "platform/storage/Files.h"

namespace Tonvale::Import {

namespace fs = std::filesystem;

namespace {

// The map is made over the first 85 % of the bar, the copy and the checks over the rest.
constexpr double kMapShare = 0.85, kCopyShare = 0.97;
// One mebibyte: it bounds the memory a copy takes and also how much is written before a cancel is
// noticed.
constexpr size_t kCopyChunk = size_t{1} << 20;

// Extensions kept on the copy: the decoder reads the content, the name only helps a person.
constexpr std::array<std::string_view, 9> kAudioExtensions{"ogg", "oga", "opus", "wav", "flac",
                                                           "mp3", "aif", "aiff", "wave"};

// "Song.MP3" gives "mp3"; a name with no extension, or one not in the list such as "m4a", gives
// "snd". The cast to unsigned char is needed because tolower is undefined for negative values,
// which bytes of a UTF-8 name can be.
std::string ExtensionOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view known : kAudioExtensions)
        if (ext == known) return ext;
    return "snd";
}

// Being a regular file says nothing about permission, so the file is opened as well. The
// error_code form keeps a bad path from throwing.
bool Readable(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Copies in chunks, flushed to the disk, checking for a cancel between chunks. ENOSPC sets noRoom.
bool CopyFile(const std::string& from, const fs::path& to, Analysis::AnalysisWorker::Control& control, double start,
              double end, bool& noRoom, std::string& error) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        error = "cannot open " + from + ": " + std::strerror(errno);
        return false;
    }
    FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        error = "cannot create " + to.string() + ": " + std::strerror(errno);
        noRoom = errno == ENOSPC;
        std::fclose(in);
        return false;
    }
    std::error_code sizeError;
    // At least 1, so an empty file does not divide by zero. If the size cannot be read, file_size
    // returns the largest value and the progress merely stays near the start.
    const double total = std::max<double>(1.0, static_cast<double>(fs::file_size(from, sizeError)));
    std::vector<char> buffer(kCopyChunk);
    double copied = 0;
    bool ok = true;
    while (ok) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        // Zero bytes means either the end of the file or a read error; only ferror tells them
        // apart.
        if (got == 0) {
            if (std::ferror(in)) {
                error = "cannot read " + from;
                ok = false;
            }
            break;
        }
        if (std::fwrite(buffer.data(), 1, got, out) != got) {
            noRoom = errno == ENOSPC;
            error = "cannot write " + to.string() + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        copied += static_cast<double>(got);
        // Maps the copied part onto the caller's stretch of the bar: half a file between 0.85 and
        // 0.97 reports 0.91. The min covers a file that grows while it is read.
        control.Report(start + (end - start) * std::min(1.0, copied / total));
        if (control.Cancelled()) {
            error = "cancelled";
            ok = false;
        }
    }
    // fflush hands the stdio buffer to the system and fsync then forces it to the disk, so the
    // order counts. A full disk may show up only here, after every fwrite has succeeded.
    if (ok && (std::fflush(out) != 0 || ::fsync(fileno(out)) != 0)) {
        noRoom = errno == ENOSPC;
        error = "cannot write " + to.string() + ": " + std::strerror(errno);
        ok = false;
    }
    std::fclose(in);
    // The file is closed whatever happened before; testing ok second keeps an earlier error text
    // from being overwritten.
    if (std::fclose(out) != 0 && ok) {
        noRoom = errno == ENOSPC;
        error = "cannot write " + to.string();
        ok = false;
    }
    return ok;
}

// Converts hue in degrees, saturation and value to 0xRRGGBB. The double fmod brings any hue into 0
// to 360, so -30 becomes 330 and callers may add offsets freely. Rgb(120, 1, 1) falls in sector 2
// with c = 1 and x = 0, which gives 0x00ff00.
uint32_t Rgb(double hue, double saturation, double value) {
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [m](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

ImportOutcome Refuse(Problem problem, std::string reason) {
    ImportOutcome out;
    out.problem = problem;
    out.reason = std::move(reason);
    return out;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new Problem has no name here; a value
// outside the enum ends at "?".
const char* ProblemName(Problem problem) {
    switch (problem) {
        case Problem::None: return "added";
        case Problem::NotAudio: return "not audio";
        case Problem::Unreadable: return "unreadable";
        case Problem::TooShort: return "too short";
        case Problem::TooLong: return "too long";
        case Problem::NoBeats: return "no beats";
        case Problem::NoRoom: return "no room";
        case Problem::TooMany: return "too many songs";
        case Problem::Damaged: return "damaged";
        case Problem::Cancelled: return "cancelled";
    }
    return "?";
}

// Only the last extension goes: "My.Song.mp3" gives "My.Song". A name that is just ".mp3" stays
// whole, since a leading dot does not start an extension.
std::string NameFromFile(const std::string& path) {
    std::string name = fs::path(path).stem().string();
    return name.empty() ? fs::path(path).filename().string() : name;
}

void CoverColours(double bpm, double brightness, double loudness, uint32_t& top, uint32_t& bottom) {
    // Slow songs are violet and blue, fast ones orange and red.
    const double pace = std::clamp((bpm - 70.0) / 110.0, 0.0, 1.0);
    // At 70 bpm or less the hue is 265, at 180 or more it is 15, and 125 bpm lies halfway at 140.
    const double hue = 265.0 - 250.0 * pace;
    const double shine = std::clamp(brightness / 0.2, 0.0, 1.0);
    const double light = std::clamp(loudness * 4.0, 0.0, 1.0);
    top = Rgb(hue, 0.7, 0.9);
    // The lower colour stands 40 to 160 degrees further round than the upper one, so the two never
    // match in hue. Sums above 360, such as 265 + 160, are wrapped by Rgb. Louder songs lift its
    // value from 0.3 up to 0.75.
    bottom = Rgb(hue + 40.0 + 120.0 * shine, 0.8, 0.3 + 0.45 * light);
}

int32_t HardFromDensity(double beatsPerSecond) {
    using BeatAudio::Data::HardSong;
    // Each limit belongs to the harder side: exactly 2.3 beats per second is Hard, not Normal.
    if (beatsPerSecond < 1.9) return static_cast<int32_t>(HardSong::Easy);
    if (beatsPerSecond < 2.3) return static_cast<int32_t>(HardSong::Normal);
    if (beatsPerSecond < 2.7) return static_cast<int32_t>(HardSong::Hard);
    return static_cast<int32_t>(HardSong::VeryHard);
}

ImportOutcome RunImport(const std::string& path, const ImportSettings& settings,
                        Analysis::AnalysisWorker::Control& control) {
    if (!Readable(path)) return Refuse(Problem::Unreadable, "cannot read " + path);
    // Tested here to spare a full analysis that could not be stored, and again just before the
    // commit, as the count may have changed during the long work between.
    if (OwnSongStore::Count() >= settings.maxSongs)
        return Refuse(Problem::TooMany, std::to_string(settings.maxSongs) + " songs are stored already");

    std::string title, artist;
    {
        // The block closes the probe before the analysis and the copy open the file again; only
        // the tags are kept.
        Engine::SoundFile probe;
        std::string why;
        if (!probe.Open(path, why)) return Refuse(Problem::NotAudio, path + " is no audio the game reads: " + why);
        // A rate of zero counts as no length at all, which avoids the division and leaves the
        // decision to the length limits.
        const double seconds = probe.Rate() > 0 ? static_cast<double>(probe.Frames()) / probe.Rate() : 0;
        if (seconds < settings.shortestSeconds)
            return Refuse(Problem::TooShort, "the audio lasts " + std::to_string(seconds) + " s");
        if (seconds > settings.longestSeconds)
            return Refuse(Problem::TooLong, "the audio lasts " + std::to_string(seconds) + " s");
        title = probe.Title();
        artist = probe.Artist();
    }

    std::error_code error;
    const uint64_t audioBytes = fs::file_size(path, error);
    const fs::space_info space = fs::space(Engine::Files::WritableFolder(), error);
    // The copy needs as many bytes as the source, and spareBytes must remain free on top of that.
    // If the space cannot be queried the import is refused, with 0 bytes given as free.
    if (error || space.available < audioBytes + settings.spareBytes)
        return Refuse(Problem::NoRoom, "the disk has " + std::to_string(error ? 0 : space.available) +
                                           " bytes free; the song needs " + std::to_string(audioBytes));

    const int32_t id = OwnSongStore::NextId();
    const fs::path part = OwnSongStore::PartFolder(id);
    // Everything from here on is inside the part folder, which goes on any failure.
    auto fail = [&part](Problem problem, std::string reason) {
        std::error_code ignored;
        fs::remove_all(part, ignored);
        return Refuse(problem, std::move(reason));
    };
    if (!Engine::Files::CreateFolder(part)) return fail(Problem::NoRoom, "cannot create " + part.string());

    BeatAudio::Data::SongInfor info;
    info.Id = id;
    // The title in the file's tags wins; the file name stands in when there is none.
    info.Name = title.empty() ? NameFromFile(path) : title;
    info.Artist = BeatAudio::SharedText(artist);
    info.NameSourceAudio = BeatAudio::SharedText(fs::path(path).filename().string());
    const std::string extension = ExtensionOf(path);
    info.source_Audio = OwnSongStore::AudioName(id, extension);
    info.source_Beat = OwnSongStore::MapName(id);

    Analysis::MapProblem mapProblem = Analysis::MapProblem::None;
    std::string why;
    // Reports progress from 0 to 0.85. An empty result leaves the cause in mapProblem and the text
    // in why, which the switch below turns into the importer's own problems; causes without a case
    // count as unreadable.
    std::optional<Analysis::MadeBeatMap> made = Analysis::MakeBeatMap(path, {id, info.Name, artist}, control, 0.0,
                                                                      kMapShare, mapProblem, why);
    if (!made) {
        switch (mapProblem) {
            case Analysis::MapProblem::Cancelled: return fail(Problem::Cancelled, why);
            case Analysis::MapProblem::TooShort: return fail(Problem::TooShort, why);
            case Analysis::MapProblem::NoBeats: return fail(Problem::NoBeats, why);
            default: return fail(Problem::Unreadable, why);
        }
    }
    // Difficulty follows the normal track alone: 480 entries over 200 s make 2.4 per second, which
    // is Hard. A map without a length gets density 0 and so Easy.
    const double density = made->seconds > 0 ? static_cast<double>(made->tracks.normal.size()) / made->seconds : 0;
    info.Hard = HardFromDensity(density);
    info.Level = info.Hard + 1;

    const fs::path audioPath = part / ("audio." + extension);
    const fs::path mapPath = part / OwnSongStore::kMapName;
    bool noRoom = false;
    // A cancel is asked about first, because CopyFile returns the same false for it as for a real
    // failure.
    if (!CopyFile(path, audioPath, control, kMapShare, kCopyShare, noRoom, why))
        return fail(control.Cancelled() ? Problem::Cancelled : noRoom ? Problem::NoRoom : Problem::Unreadable, why);
    const std::string mapText = made->map.dump();
    if (!Engine::Files::WriteText(mapPath, mapText)) return fail(Problem::NoRoom, "cannot write " + mapPath.string());

    // Held to what a downloaded song is held to, so the level never meets a file it cannot play.
    BeatAudio::ContentLimits limits;
    // The player's import limits replace the default lengths, so the check on the copy agrees with
    // the probe at the start.
    limits.minAudioSeconds = settings.shortestSeconds;
    limits.maxAudioSeconds = settings.longestSeconds;
    for (const std::string& problem :
         {BeatAudio::ContentCheck::AudioProblem(audioPath, limits), BeatAudio::ContentCheck::BeatMapProblem(mapPath),
          BeatAudio::ContentCheck::BeatsPastTheAudio(mapPath, audioPath)})
        if (!problem.empty()) return fail(Problem::Damaged, problem);
    // The last point at which a cancel is heeded; from here on the import runs to its end or fails
    // for another reason.
    if (control.Cancelled()) return fail(Problem::Cancelled, "cancelled");

    StoredSong song;
    // info is emptied by the move, so the code below uses song.info or the separate id.
    song.info = std::move(info);
    CoverColours(made->bpm, made->brightness, made->loudness, song.coverTop, song.coverBottom);
    song.audioBytes = fs::file_size(audioPath, error);
    song.mapBytes = mapText.size();
    // The record is written after the audio and the map have passed their checks, and it holds the
    // sizes of both.
    if (!Engine::Files::WriteText(part / OwnSongStore::kRecordName, song.ToJson().dump()))
        return fail(Problem::NoRoom, "cannot write the song record");
    if (OwnSongStore::Count() >= settings.maxSongs)
        return fail(Problem::TooMany, std::to_string(settings.maxSongs) + " songs are stored already");
    // Until this succeeds the song exists only in its part folder, which fail removes like after
    // any earlier error. The bar reaches 1.0 only afterwards, so a full bar means a stored song.
    if (!OwnSongStore::Commit(id)) return fail(Problem::NoRoom, "cannot store the song");
    control.Report(1.0);
    ImportOutcome out;
    out.song = std::move(song);
    out.reason = "stored as own song " + std::to_string(id);
    return out;
}

}  // namespace Tonvale::Import
