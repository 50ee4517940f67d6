#pragma once
// Atomic writers of the demo's files: a temporary file beside the target, renamed into place only
// once it is complete, so an interrupted run never leaves a half file that reads as done.
#include <filesystem>
#include <string>
#include <vector>

namespace Demo {

// Encodes interleaved float PCM as OGG/Vorbis. quality is 0 (smallest) .. 1 (best).
bool WriteOggVorbis(const std::filesystem::path& path, const std::vector<float>& interleaved, int sampleRate,
                    int channels, double quality);

bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

// A file that an earlier run finished: an OGG that decodes, or a text that is not empty.
bool IsCompleteOgg(const std::filesystem::path& path);
bool IsCompleteText(const std::filesystem::path& path);

}  // namespace Demo
