/*
 * Locates, reads, deciphers and writes the music content's files. Methods that take a name go
 * through PersistentPath, which refuses one that could leave the writable folder; those that take
 * a path use it as given. The text readers settle the pass phrase, read UTF-8 and, except for the
 * catalogue's reader, pass the text through DecryptIfNeeded. The password and packageName are
 * shared by all callers without a lock, and packageName must be set before the first read when
 * password is empty. Audio, addresses and delayed callbacks are handed to FileManager.
 */
#include "music/engine/FileController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "music/StringCipher.h"
#include "music/engine/ContentNames.h"
#include "music/engine/FileManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"
#include "platform/text/Utf8.h"

#ifndef BB_CONTENT_PASSWORD
#error "BB_CONTENT_PASSWORD comes from the build (CMake cache setting of the same name)"
#endif
#ifndef BB_CONTENT_PASS_OFFSETS
#error "BB_CONTENT_PASS_OFFSETS comes from the build (CMake cache setting of the same name)"
#endif

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {

// The setting expands to a comma-separated list of ints. Fewer than six leave the last offsets at
// 0; more than six do not compile.
constexpr std::array<int, 6> kPassOffsets{BB_CONTENT_PASS_OFFSETS};

bool IsAddress(std::string_view path) { return path.find("://") != std::string_view::npos; }

// Whole-file read taken as UTF-8 text; ill-formed bytes become U+FFFD, never "?".
std::string ReadUtf8(const fs::path& path) { return Engine::SanitizeUtf8(Engine::Files::ReadText(path)); }

// Reads a "://" address as a request; the callback runs inside a later frame's Http::Pump.
void ReadAddress(const std::string& address, std::function<void(const std::string&)> deliver) {
    FileManager::Get().Load(address, [deliver](const LoadResult& result) {
        // Load also reports progress each frame; those reports are dropped so that deliver sees
        // only the outcome.
        if (!result.finished) return;
        if (result.failed) Debug::LogError(result.message);
        // The text is taken during the report, while the load routine still keeps the request
        // alive.
        deliver(result.ok() ? Engine::SanitizeUtf8(result.request->Text()) : std::string());
    });
}

}  // namespace

std::string FileController::password = BB_CONTENT_PASSWORD;
std::string FileController::packageName;

bool FileController::IsEncrypt(std::string_view text) { return text.starts_with(textEnscrypt); }

void FileController::CheckPass() {
    if (!password.empty()) return;
    // An empty packageName derives an empty password, so the next call tries again; a non-empty
    // result is kept.
    password = DerivePassword(packageName, kPassOffsets);
}

std::string FileController::DerivePassword(std::string_view name, const std::array<int, 6>& offsets) {
    size_t count = std::min(name.size(), offsets.size());
    std::string_view tail = name.substr(name.size() - count);
    // With offsets 1 to 6, the name "ab" has count 2 and firstOffset 4, so it uses 5 and 6: 'a'
    // becomes 'f' and 'b' becomes 'h'.
    size_t firstOffset = offsets.size() - count;  // a short name keeps the offsets of the last positions
    std::string result(tail);
    for (size_t i = 0; i < count; ++i) {
        // The sum is made as an int and cut back to one byte, so it wraps past 255.
        result[i] = static_cast<char>(static_cast<unsigned char>(tail[i]) + offsets[firstOffset + i]);
    }
    return result;
}

std::string FileController::DecryptIfNeeded(std::string_view storedText) {
    CheckPass();
    if (!IsEncrypt(storedText)) return std::string(storedText);
    // The marker is cut off first, as it is not part of the Base64 text. The prefix alone decides,
    // so a plain text must not begin with it.
    std::optional<std::string> plain = StringCipher::Decrypt(storedText.substr(textEnscrypt.size()), password);
    if (!plain) {
        Engine::Debug::LogError("Cannot decipher the text: not Base64, cut short or made with another pass phrase");
        return {};
    }
    return std::move(*plain);
}

std::optional<fs::path> FileController::PersistentPath(std::string_view name) {
    // The check has to precede the join: std::filesystem lets an absolute right-hand path replace
    // the folder instead of extending it.
    if (!ContentNames::IsSafeRelativePath(name)) {
        Debug::LogError(ContentNames::RefusedMessage(name));
        return std::nullopt;
    }
    return Engine::Files::WritableFolder() / fs::path(std::string(name));
}

std::string FileController::GetStreamingAssetsPath(std::string_view name) {
    std::optional<fs::path> writable = PersistentPath(name);
    if (!writable) return {};
    // The writable copy wins, so once one exists a changed packaged file of the same name is not
    // picked up here.
    if (Engine::Files::Exists(*writable)) return writable->string();
    fs::path packaged = Engine::Files::PackagedFolder() / fs::path(std::string(name));
    // This path leads to no file. Callers such as DownloadTask::EnsureSongFiles test it with
    // Exists and take a miss as the sign to download.
    if (!Engine::Files::Exists(packaged)) return packaged.string();
    Debug::Log("Database not in Persistent path");
    std::optional<std::vector<uint8_t>> bytes = Engine::Files::ReadPackagedBytes(name);
    if (bytes && Engine::Files::WriteBytes(*writable, *bytes)) {
        Debug::Log("Database written");
        return writable->string();
    }
    // A folder that cannot be written (read-only) leaves no copy: the packaged file is read where
    // it is, instead of a path to nothing that would send the song to be downloaded.
    return packaged.string();
}

void FileController::Load_File_From_StreammingAssets(const std::string& path, const TextCallback& callback) {
    CheckPass();
    // Addresses are sorted out first, because the existence test below only knows local files. The
    // callback is copied into the lambda since it runs after this method returns.
    if (IsAddress(path)) {
        ReadAddress(path, [callback](const std::string& text) { callback(DecryptIfNeeded(text)); });
        return;
    }
    if (path.empty() || !Engine::Files::Exists(path)) {
        callback({});
        return;
    }
    callback(DecryptIfNeeded(ReadUtf8(path)));
}

void FileController::loadDownloadedAsset(std::string_view name, const TextCallback& callback) {
    CheckPass();
    std::optional<fs::path> path = PersistentPath(name);
    if (!path || !Engine::Files::Exists(*path)) {
        callback({});
        return;
    }
    Debug::Log("load file: " + path->string());
    std::string text = ReadUtf8(*path);
    Debug::Log("Load successed file: " + path->string());
    callback(DecryptIfNeeded(text));
}

void FileController::loadDownloadedAssetWithoutDecrypt(std::string_view name, const TextCallback& callback) {
    // Settles the pass phrase like the other readers, though the text is handed over as stored,
    // with its marker if it has one.
    CheckPass();
    std::optional<fs::path> path = PersistentPath(name);
    if (!path || !Engine::Files::Exists(*path)) {
        callback({});
        return;
    }
    callback(ReadUtf8(*path));
}

void FileController::Copy_File_From_StreamingAssets_to_Persisten(std::string_view name,
                                                                 const std::function<void()>& done) {
    std::optional<fs::path> writable = PersistentPath(name);
    if (writable && !Engine::Files::Exists(*writable)) {
        Debug::Log("file not in Persistent path: " + std::string(name));
        fs::path packaged = Engine::Files::PackagedFolder() / fs::path(std::string(name));
        // A packaged file that cannot be read counts as empty, and empty content is not written,
        // so no zero-length copy appears in the writable folder. done runs in every case and is no
        // sign that a copy exists.
        std::vector<uint8_t> bytes = Engine::Files::ReadPackagedBytes(name).value_or(std::vector<uint8_t>{});
        Debug::Log(packaged.string());
        Debug::LogVerbose(std::to_string(bytes.size()));
        if (!bytes.empty() && Engine::Files::WriteBytes(*writable, bytes)) Debug::Log("Database written");
    }
    if (done) done();
}

void FileController::Save_File_To_StreammingAssets(const std::string& path, std::string_view text,
                                                   std::function<void(bool)> done) {
    if (!Engine::Files::WriteText(path, text)) {
        if (done) done(false);
        return;
    }
    Debug::Log("Save successed file: " + path);
    // Success is reported only after this method has returned, whereas a failed write calls done
    // from inside it; callers must cope with both orders.
    FileManager::Get().CallNextFrame([done = std::move(done)] {
        if (done) done(true);
    });
}

void FileController::Load_AudioClip_FromPath(const std::string& path, ClipCallback callback) {
    std::string plain = path.starts_with("file://") ? path.substr(7) : path;
    if (!Engine::Files::Exists(plain)) {
        Debug::Log("Khong tim thay file: " + path);
        if (callback) callback(nullptr);
        return;
    }
    FileManager::Get().LoadAudio(
        "file://" + plain,
        [callback](std::shared_ptr<Engine::AudioClip> clip) {
            if (callback) callback(std::move(clip));
        },
        [callback](const std::string&) {
            // The error text is dropped: the caller sees the same null as for a missing file.
            if (callback) callback(nullptr);
        });
}

void FileController::ReplaceFile(const std::string& from, const std::string& to) {
    // When the source is missing, the file at the target stays untouched.
    if (Engine::Files::Exists(from)) Engine::Files::Move(from, to);
}

}  // namespace Tonvale::BeatAudio
