#pragma once
// File access of the content tool. Every failure carries a message for standard error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tonvale::ContentTool {

// Whole file as bytes in a string; nothing (and error set) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error);
// Writes to a temporary file beside the target and renames it into place, so a failed or
// interrupted write never leaves a half file under the target name.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace Tonvale::ContentTool
