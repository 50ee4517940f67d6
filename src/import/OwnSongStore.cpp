/*
 * Keeps the songs as folders on the disk and holds no list of them in memory: each query walks the
 * folder again through Children, and IdOf tells from a name whether it is a song. A new song takes
 * its id from NextId, has its files written into PartFolder and appears through Commit. List then
 * reads the record back with FromJson and compares it with the folder name and the file sizes
 * before handing it out. The file system calls report through error codes, so a failure ends in an
 * empty result, a zero size, false or a log line.
 */
#include "import/OwnSongStore.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <system_error>

#include "music/OwnSongIds.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Tonvale::Import {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {

// The leading dot keeps these names from reading as a number, so IdOf turns them down and List and
// Count pass them by.
constexpr std::string_view kPartPrefix = ".part-";
constexpr std::string_view kGonePrefix = ".gone-";

// The id a folder name spells (digits only, in the own range), else nothing.
std::optional<int32_t> IdOf(std::string_view name) {
    int32_t id = 0;
    const auto r = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be used up: "12a" stops at the "a" and is refused, as are an empty name
    // and a number too large for int32_t.
    if (r.ec != std::errc() || r.ptr != name.data() + name.size() || !BeatAudio::IsOwnSongId(id)) return std::nullopt;
    return id;
}

std::vector<fs::path> Children(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code error;
    // A folder that does not exist yet sets the error and gives the end iterator, so the result is
    // empty.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) out.push_back(it->path());
    // Directory order is unspecified. This sorts as text, which is id order while the ids have
    // equally many digits.
    std::sort(out.begin(), out.end());
    return out;
}

// A missing file and an empty one both give 0, which is why List also refuses a recorded size of
// 0.
uint64_t SizeOf(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<uint64_t>(size);
}

}  // namespace

nlohmann::json StoredSong::ToJson() const {
    return {{"Song", info.ToJson()},
            {"CoverTop", coverTop},
            {"CoverBottom", coverBottom},
            {"AudioBytes", audioBytes},
            {"MapBytes", mapBytes}};
}

std::optional<StoredSong> StoredSong::FromJson(const nlohmann::json& record) {
    if (!record.is_object() || !record.contains("Song") || !record["Song"].is_object()) return std::nullopt;
    StoredSong song;
    song.info = BeatAudio::Data::SongInfor::FromJson(record["Song"]);
    // A value that is missing, negative or not an integer becomes 0 instead of failing the record;
    // a size of 0 then keeps the song out of List.
    auto number = [&](const char* key) -> uint64_t {
        const auto it = record.find(key);
        return it != record.end() && it->is_number_unsigned() ? it->get<uint64_t>() : 0;
    };
    // Cut to 24 bits: a stored 0x1ff8040 becomes 0xff8040.
    song.coverTop = static_cast<uint32_t>(number("CoverTop") & 0xffffff);
    song.coverBottom = static_cast<uint32_t>(number("CoverBottom") & 0xffffff);
    song.audioBytes = number("AudioBytes");
    song.mapBytes = number("MapBytes");
    return song;
}

fs::path OwnSongStore::Folder() { return Engine::Files::WritableFolder() / std::string(BeatAudio::kOwnSongsFolder); }

// Lies beside the song folders, so Commit only changes a name within one folder.
fs::path OwnSongStore::PartFolder(int32_t id) { return Folder() / (std::string(kPartPrefix) + std::to_string(id)); }

fs::path OwnSongStore::SongFolder(int32_t id) { return Folder() / std::to_string(id); }

// Built as text with "/" because List compares these names with the record as strings.
std::string OwnSongStore::AudioName(int32_t id, const std::string& extension) {
    return std::string(BeatAudio::kOwnSongsFolder) + "/" + std::to_string(id) + "/audio." + extension;
}

std::string OwnSongStore::MapName(int32_t id) {
    return std::string(BeatAudio::kOwnSongsFolder) + "/" + std::to_string(id) + "/" + kMapName;
}

std::vector<StoredSong> OwnSongStore::List() {
    std::vector<StoredSong> songs;
    for (const fs::path& folder : Children(Folder())) {
        const std::optional<int32_t> id = IdOf(folder.filename().string());
        if (!id) continue;  // a part or gone folder, or something that is not ours
        const std::optional<nlohmann::json> record = Engine::ParseJson(Engine::Files::ReadText(folder / kRecordName));
        std::optional<StoredSong> song = record ? StoredSong::FromJson(*record) : std::nullopt;
        // The record must belong to this folder, so a song folder copied under another id is not
        // listed. The audio's extension varies, so only the start of its name is compared.
        if (!song || song->info.Id != *id || song->info.source_Beat != MapName(*id) ||
            !song->info.source_Audio.starts_with(std::string(BeatAudio::kOwnSongsFolder) + "/" + std::to_string(*id) +
                                                 "/")) {
            Debug::LogWarning("[Import] own/" + folder.filename().string() + " holds no song record; not listed");
            continue;
        }
        const fs::path audio = Engine::Files::WritableFolder() / song->info.source_Audio;
        const fs::path map = Engine::Files::WritableFolder() / song->info.source_Beat;
        if (SizeOf(audio) != song->audioBytes || song->audioBytes == 0 || SizeOf(map) != song->mapBytes ||
            song->mapBytes == 0) {
            Debug::LogWarning("[Import] the files of own song " + std::to_string(*id) +
                              " are missing or changed; not listed");
            continue;
        }
        songs.push_back(std::move(*song));
    }
    return songs;
}

// Goes by folder names alone, so a song that List leaves out as damaged still counts.
int OwnSongStore::Count() {
    int count = 0;
    for (const fs::path& folder : Children(Folder())) count += IdOf(folder.filename().string()) ? 1 : 0;
    return count;
}

// Goes by the prefix and cannot tell a part folder in use from an abandoned one, so no import may
// be running. A folder that cannot be deleted stays and is not counted.
int OwnSongStore::SweepLeftovers() {
    int swept = 0;
    for (const fs::path& folder : Children(Folder())) {
        const std::string name = folder.filename().string();
        if (!name.starts_with(kPartPrefix) && !name.starts_with(kGonePrefix)) continue;
        std::error_code error;
        fs::remove_all(folder, error);
        if (error) {
            Debug::LogWarning("[Import] cannot delete the leftover own/" + name + ": " + error.message());
            continue;
        }
        Debug::Log("[Import] deleted the leftover own/" + name);
        ++swept;
    }
    return swept;
}

// Part folders count, so an id still being built is not given out twice; gone folders do not. With
// songs 5 and 7 above the first id and a part folder 9 above it, the result is 10 above. Gaps are
// not filled, but removing the highest song frees its id.
int32_t OwnSongStore::NextId() {
    int32_t next = BeatAudio::kFirstOwnSongId;
    for (const fs::path& folder : Children(Folder())) {
        const fs::path file = folder.filename();  // the view below reads into it
        std::string_view name = file.native();
        if (name.starts_with(kPartPrefix)) name.remove_prefix(kPartPrefix.size());
        if (const std::optional<int32_t> id = IdOf(name)) next = std::max(next, *id + 1);
    }
    return next;
}

bool OwnSongStore::Commit(int32_t id) {
    const fs::path to = SongFolder(id);
    std::error_code error;
    // A POSIX rename can replace an empty folder, so a taken id is looked for first.
    if (fs::exists(to, error)) return false;
    fs::rename(PartFolder(id), to, error);
    if (error) {
        Debug::LogError("[Import] cannot store own song " + std::to_string(id) + ": " + error.message());
        return false;
    }
    return true;
}

bool OwnSongStore::Remove(int32_t id) {
    const fs::path from = SongFolder(id);
    std::error_code error;
    if (!fs::is_directory(from, error)) return false;
    // The generator is kept between calls, so removals must come from one thread at a time.
    static std::mt19937 random{std::random_device{}()};
    // Ids can be reused, so the random suffix keeps this name apart from a leftover of an earlier
    // song with the same id.
    const fs::path gone = Folder() / (std::string(kGonePrefix) + std::to_string(id) + "-" +
                                      std::to_string(std::uniform_int_distribution<uint32_t>()(random)));
    fs::rename(from, gone, error);
    if (error) {
        Debug::LogError("[Import] cannot remove own song " + std::to_string(id) + ": " + error.message());
        return false;
    }
    fs::remove_all(gone, error);
    // The song already left the list with the rename, so files that stay behind do not make the
    // removal fail; SweepLeftovers tries them again.
    if (error) Debug::LogWarning("[Import] own song " + std::to_string(id) + " left files behind: " + error.message());
    return true;
}

}  // namespace Tonvale::Import
