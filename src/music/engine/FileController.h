#pragma once
// The music content's file store: the marker of enciphered text files, the content pass phrase and
// the rule every text reader applies (except the catalogue reader), the folder paths and the file
// reads.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace Tonvale::BeatAudio {

class FileController {
public:
    static constexpr std::string_view textEnscrypt = "kyv";  // prefix of an enciphered text file

    // Pass phrase of StringCipher on content files; a build setting (BB_CONTENT_PASSWORD).
    static std::string password;
    // The app's package name; only read when password is empty (see CheckPass). Set at start-up.
    static std::string packageName;

    // True when text starts with textEnscrypt (ordinal, case-sensitive).
    static bool IsEncrypt(std::string_view text);

    // When password is empty, derives it from packageName (DerivePassword with the build's
    // offsets, BB_CONTENT_PASS_OFFSETS) and keeps it for the rest of the process.
    static void CheckPass();
    // The last six characters of the name, each shifted up by its position's offset.
    static std::string DerivePassword(std::string_view name, const std::array<int, 6>& offsets);

    // A stored text as the readers deliver it: CheckPass; an enciphered text is deciphered with
    // password, any other text is returned unchanged. A text that fails to decipher gives "".
    static std::string DecryptIfNeeded(std::string_view storedText);

    // ---- Folder paths and file reads ----
    // Text readers call back at once (whole local files) except for "://" addresses, which are
    // read as a request and call back from a later frame. Texts are UTF-8.
    using TextCallback = std::function<void(const std::string&)>;
    using ClipCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;

    // Writable folder + "/" + name; nothing (the refusal logged) when the name could leave the
    // folder (see ContentNames::IsSafeRelativePath: sub-folders of plain names are fine).
    static std::optional<std::filesystem::path> PersistentPath(std::string_view name);

    // The writable copy when there is one; else the packaged path when no packaged file exists;
    // else copies the packaged file into the writable folder and returns the writable path.
    // "" for a refused name.
    static std::string GetStreamingAssetsPath(std::string_view name);
    // The file (or "://" address) at path, deciphered when it carries the marker; "" when missing.
    static void Load_File_From_StreammingAssets(const std::string& path, const TextCallback& callback);
    // The same for the writable folder's file of that name, with load logs.
    static void loadDownloadedAsset(std::string_view name, const TextCallback& callback);
    // The same path and read, without the marker check and without logs (the catalogue).
    static void loadDownloadedAssetWithoutDecrypt(std::string_view name, const TextCallback& callback);
    // Copies the packaged file into the writable folder unless it is there already; then done.
    static void Copy_File_From_StreamingAssets_to_Persisten(std::string_view name, const std::function<void()>& done);
    // Writes the text (atomically) and calls done(true) one frame later; done(false) at once when
    // the write fails.
    static void Save_File_To_StreammingAssets(const std::string& path, std::string_view text,
                                              std::function<void(bool)> done);
    // Opens the audio file at path (streaming when long) and calls back with the clip, or with
    // null when the file is missing or cannot be decoded.
    static void Load_AudioClip_FromPath(const std::string& path, ClipCallback callback);
    // Moves the file when it exists.
    static void ReplaceFile(const std::string& from, const std::string& to);
};

}  // namespace Tonvale::BeatAudio
