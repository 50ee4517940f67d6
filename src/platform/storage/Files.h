#pragma once
// The app's two folders and whole-file reads and writes. Writes are atomic (temporary file in the
// same folder, fsync, rename), so a crash never leaves a half file that later reads as complete.
// Failures are logged and reported through the return value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

// Writable folder: --data-dir; default SDL_GetPrefPath("Tonvale", "Beatbound"). Created on first use.
void SetWritableFolder(std::filesystem::path dir);
std::filesystem::path WritableFolder();

// Packaged read-only folder: default <executable dir>/assets (SDL_GetBasePath); tests set their own.
void SetPackagedFolder(std::filesystem::path dir);
std::filesystem::path PackagedFolder();

std::string ReadText(const std::filesystem::path& p);  // a missing file reads as ""
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& p);

// relativePath is under the packaged folder; read through SDL_RWops so an APK works. Paths that
// climb out of the folder ("..", absolute) are refused.
std::string ReadPackagedText(std::string_view relativePath);
std::optional<std::vector<uint8_t>> ReadPackagedBytes(std::string_view relativePath);

bool WriteText(const std::filesystem::path& p, std::string_view text);  // atomic
bool WriteBytes(const std::filesystem::path& p, std::span<const uint8_t> bytes);
bool Exists(const std::filesystem::path& p);
bool Move(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
bool CreateFolder(const std::filesystem::path& p);                              // with parents; true if present

// Suffix of the temporary files that atomic writes use ("<name>.tmp-<random>").
inline constexpr std::string_view kTempMarker = ".tmp-";

}  // namespace Engine::Files
