/*
 * Reads and writes whole files, and decides where the writable and packaged folders are. Each
 * folder is a global behind one mutex, filled in on first request unless it was set before. Text
 * and byte writes both go through WriteAtomic, which fills a temporary file and renames it over
 * the target, so a reader sees the old content or the new, not a mix. Packaged reads go through
 * SDL after a path check, other reads through the standard library. Failures come back as false,
 * an empty optional or an empty string, so ReadText cannot tell a missing file from an empty one.
 */
#include "platform/storage/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/core/Log.h"

namespace Engine::Files {

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;   // folders may be asked for from worker threads
fs::path gWritable;  // empty until set or first asked for
fs::path gPackaged;
// A separate flag, because an empty packaged folder is a valid setting.
bool gPackagedSet = false;

// Takes ownership of a string allocated by SDL and frees it; null becomes an empty string.
std::string SdlPath(char* p) {
    if (p == nullptr) return {};
    std::string s = p;
    SDL_free(p);
    return s;
}

std::string Errno() { return std::strerror(errno); }

// A name nobody else picks: two writers of one file must not share a temporary.
std::string TempSuffix() {
    // Guards the shared generator, which is not thread-safe by itself.
    static std::mutex m;
    static std::mt19937_64 rng{std::random_device{}()};
    std::lock_guard lock(m);
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t v = rng();
    std::string s(kTempMarker);
    // Each digit uses the lowest 4 bits, so 12 digits take 48 of the 64 random bits.
    for (int i = 0; i < 12; ++i, v >>= 4) s += kDigits[v & 15];
    return s;
}

// One write may accept fewer bytes than asked, so the loop moves on by what was taken. An
// interrupted call is simply repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry is on disk too.
void SyncFolder(const fs::path& dir) {
    // An empty parent means a bare file name, which lives in the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAtomic(const fs::path& p, const uint8_t* data, size_t size) {
    const fs::path dir = p.parent_path();
    if (!dir.empty() && !CreateFolder(dir)) return false;
    // The temporary sits beside its target, because a rename cannot cross file systems.
    const fs::path temp = fs::path(p).concat(TempSuffix());
    // O_EXCL makes this fail if the name already exists, instead of writing into someone else's
    // file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Files: cannot create " + temp.string() + ": " + Errno());
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    const std::string writeError = ok ? "" : Errno();
    // The close stands first so that it runs even after a failed write and the descriptor is not
    // leaked.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), p.c_str()) != 0) {
        Debug::LogError("Files: cannot replace " + p.string() + ": " + Errno());
        ::unlink(temp.c_str());
        return false;
    }
    if (!ok) {
        Debug::LogError("Files: cannot write " + p.string() + ": " + writeError);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(dir);
    return true;
}

// Packaged paths are relative names inside the folder; anything that could reach outside it is refused.
bool IsInsidePath(std::string_view relativePath) {
    const fs::path rel(relativePath);
    if (relativePath.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    for (const auto& part : rel) {
        // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadRwops(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes;
    const Sint64 size = SDL_RWsize(rw);
    // The size is only a hint for the allocation and may be negative when unknown; the loop reads
    // until nothing more comes.
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    uint8_t chunk[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    SDL_RWclose(rw);
    return bytes;
}

}  // namespace

void SetWritableFolder(fs::path dir) {
    std::lock_guard lock(gMutex);
    gWritable = std::move(dir);
}

fs::path WritableFolder() {
    std::lock_guard lock(gMutex);
    if (gWritable.empty()) {
        std::string pref = SdlPath(SDL_GetPrefPath("Tonvale", "Beatbound"));
        if (pref.empty()) {
            // No home folder (a bare container): keep working in the temporary folder.
            std::error_code ec;
            pref = (fs::temp_directory_path(ec) / "Beatbound").string();
            Debug::LogWarning("Files: no preference path (" + std::string(SDL_GetError()) + "), using " + pref);
        }
        gWritable = pref;
    }
    std::error_code ec;
    // Runs on every call, so a folder removed in the meantime is made again. An error is ignored
    // here.
    fs::create_directories(gWritable, ec);
    return gWritable;
}

void SetPackagedFolder(fs::path dir) {
    std::lock_guard lock(gMutex);
    gPackaged = std::move(dir);
    gPackagedSet = true;
}

fs::path PackagedFolder() {
    std::lock_guard lock(gMutex);
    if (!gPackagedSet) {
        const std::string base = SdlPath(SDL_GetBasePath());
        // Without a base path the folder is relative to the current directory.
        gPackaged = base.empty() ? fs::path("assets") : fs::path(base) / "assets";
        gPackagedSet = true;
    }
    return gPackaged;
}

std::string ReadText(const fs::path& p) {
    auto bytes = ReadBytes(p);
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& p) {
    std::error_code ec;
    // Turns away directories, which a stream may open without complaint on some platforms.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string ReadPackagedText(std::string_view relativePath) {
    auto bytes = ReadPackagedBytes(relativePath);
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> ReadPackagedBytes(std::string_view relativePath) {
    if (!IsInsidePath(relativePath)) {
        Debug::LogError("Files: refused packaged path " + std::string(relativePath));
        return std::nullopt;
    }
    // An empty packaged folder means SDL's own asset root (an APK's assets).
    const fs::path folder = PackagedFolder();
    const fs::path full = folder.empty() ? fs::path(relativePath) : folder / fs::path(relativePath);
    return ReadRwops(full.string());
}

bool WriteText(const fs::path& p, std::string_view text) {
    return WriteAtomic(p, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WriteBytes(const fs::path& p, std::span<const uint8_t> bytes) {
    return WriteAtomic(p, bytes.data(), bytes.size());
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!to.parent_path().empty() && !CreateFolder(to.parent_path())) return false;
    fs::rename(from, to, ec);
    if (!ec) {
        SyncFolder(to.parent_path());
        return true;
    }
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy atomically, then drop the source.
        auto bytes = ReadBytes(from);
        // The source is removed only once the copy has been written in full, so a failed copy
        // loses nothing. If the removal fails, both files remain and the move reports failure.
        if (bytes && WriteBytes(to, *bytes) && fs::remove(from, ec)) return true;
    }
    Debug::LogError("Files: cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
    return false;
}

bool CreateFolder(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // whether the folder is there.
    if (fs::is_directory(p, ec)) return true;
    Debug::LogError("Files: cannot create folder " + p.string() + ": " + ec.message());
    return false;
}

}  // namespace Engine::Files
