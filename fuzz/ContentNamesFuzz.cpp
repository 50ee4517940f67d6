// Names from outside (catalogue entries, response headers, addresses, request paths): whatever the
// bytes, a name the stores accept stays inside the writable folder, and a path the content server
// resolves stays inside the served folder.
#include <filesystem>

#include "FuzzInput.h"
#include "content/ContentServer.h"
#include "music/engine/ContentNames.h"
#include "music/engine/FileController.h"
#include "platform/storage/Files.h"

using namespace Tonvale::BeatAudio;
namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters, so "/t/ab" does not count as inside "/t/a". Only
// the file is normalised; the folder must come in normal form, without a trailing slash. The
// folder itself is not inside itself.
bool Inside(const fs::path& folder, const fs::path& file) {
    const fs::path normal = file.lexically_normal();
    // With folder "/t/w", the file "/t/w/../x" becomes "/t/x" and differs at "w", before the
    // folder's end, so it is outside.
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end());
    return folderEnd == folder.end() && fileAt != normal.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, on the first input: the folders and the writable-folder setting then
    // serve all later inputs.
    static const fs::path root = [] {
        Fuzz::Quiet();
        fs::path folder = fs::temp_directory_path() / "bb-fuzz-names";
        fs::create_directories(folder / "served");
        Engine::Files::SetWritableFolder(folder / "writable");
        return folder;
    }();
    const std::string_view text = Fuzz::Text(data, size);

    if (ContentNames::IsSafeFileName(text))
        Fuzz::Require(ContentNames::IsSafeRelativePath(text), "a plain name is a safe relative path");
    if (std::optional<fs::path> path = FileController::PersistentPath(text))
        Fuzz::Require(Inside(Engine::Files::WritableFolder(), *path), "an accepted name stays in the writable folder");
    Fuzz::Require(ContentNames::PercentDecode(ContentNames::PercentEncode(text)) == text, "percent coding round-trips");
    (void)ContentNames::LastPathSegment(text);
    (void)ContentNames::DispositionFileName(text);

    // The leading slash gives the input the form of a request path, so "../x" is tried as "/../x".
    const std::string request = "/" + std::string(text);
    Tonvale::ContentTool::ContentServer::Resolved resolved = Tonvale::ContentTool::ContentServer::Resolve(
        root / "served", request);
    // Inside does not follow symbolic links, so the served folder is made canonical first; a
    // linked temporary folder would otherwise fail the comparison.
    if (resolved.lookup == Tonvale::ContentTool::ContentServer::Lookup::Found)
        Fuzz::Require(Inside(fs::canonical(root / "served"), resolved.file), "a served file is in the served folder");
    return 0;
}
