/*
 * Reads and writes whole files for the tool's commands, reporting failure through the result and
 * an error text that the caller prints.
 */
#include "content/ToolFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/storage/Files.h"

namespace Tonvale::ContentTool {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    // Checked before opening, because on some systems a folder opens as a stream and fails only
    // when read.
    if (!fs::is_regular_file(path, ec)) {
        error = "cannot read " + path.string() + ": not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A failed open shows up here. An empty file sets the fail bit on bytes, not on in, so it
    // returns an empty string and no error.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string& error) {
    // The engine's writer: temporary file, fsync, rename; it logs the system's reason itself.
    if (Engine::Files::WriteText(path, bytes)) return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace Tonvale::ContentTool
