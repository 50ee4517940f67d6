/*
 * Names, masks and writes the catalogue file, taking the link from BB_LINK_CONFIG and the key from
 * BB_CATALOGUE_KEY. WriteCatalogue masks first, so a record that cannot be masked never touches
 * the target.
 */
#include "content/CatalogueFile.h"

#include <optional>
#include <string_view>

#include "content/ToolFiles.h"
#include "music/CatalogueCodec.h"

namespace Tonvale::ContentTool {

std::string CatalogueFileName() {
    std::string_view link = BB_LINK_CONFIG;
    size_t slash = link.find_last_of('/');
    // A link ending in "/list.json" gives "list.json"; one without a slash is used whole.
    return std::string(slash == std::string_view::npos ? link : link.substr(slash + 1));
}

bool MaskCatalogue(const nlohmann::json& record, std::string& file, std::string& error) {
    // Written as ASCII (\u escapes) so that the names in every script survive the masking.
    std::string inner = record.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    std::optional<std::string> masked = BeatAudio::CatalogueCodec::Encode(inner, BB_CATALOGUE_KEY, &error);
    if (!masked) {
        error = "cannot mask the catalogue: " + error;
        return false;
    }
    // Assigned only on success, so the caller's string is unchanged when masking fails.
    file = std::move(*masked);
    return true;
}

bool WriteCatalogue(const nlohmann::json& record, const std::filesystem::path& target, std::string& error) {
    std::string file;
    return MaskCatalogue(record, file, error) && WriteFileAtomic(target, file, error);
}

}  // namespace Tonvale::ContentTool
