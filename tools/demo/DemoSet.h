#pragma once
// The demo content set: synthesised songs with their beat maps, and the catalogue that lists them.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace Demo {

struct DemoSong;

struct DemoOptions {
    double songSeconds = 0;  // 0: every song its own length; tests ask for a few seconds
    unsigned threads = 0;    // 0: one worker per core
    double quality = 0.4;    // Vorbis quality 0..1 (0.4 is about 128 kbit/s)
};

// Writes every demo song's audio file and plain (not enciphered) beat-map JSON file into outDir and
// returns the catalogue's inner JSON record (the object the catalogue file masks), listing them.
// Files are written atomically (temp + rename); an existing complete file is not rewritten.
// On a failure the error is logged and the result is null.
nlohmann::json WriteDemoSet(const std::filesystem::path& outDir);
nlohmann::json WriteDemoSet(const std::filesystem::path& outDir, const DemoOptions& options);

// Writes the packaged default song (audio and beat map) into outDir and returns its catalogue entry,
// the record the game reads from its packaged "Default" text. Null on a failure.
nlohmann::json WriteDefaultSong(const std::filesystem::path& outDir);
nlohmann::json WriteDefaultSong(const std::filesystem::path& outDir, const DemoOptions& options);

// Renders and writes one song's two files unless both are already complete.
bool WriteSongFiles(const DemoSong& song, const std::filesystem::path& outDir, const DemoOptions& options);

}  // namespace Demo
